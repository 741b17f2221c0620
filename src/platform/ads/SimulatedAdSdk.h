#pragma once
// The built-in "house ads" SDK: every ad kind caches after a short delay, full-screen ads show
// as an overlay (an interstitial closes when the player closes it or by itself after a few
// seconds, a rewarded video runs a countdown), banners dock to a screen edge and the banner and
// medium-rectangle views sit at view positions. Callbacks are delivered from Tick, never from
// inside a call, so a listener may call back into the SDK. The renderer draws visible().
//
// Time: Tick takes unscaled seconds (the owner passes Time::unscaledDeltaTime()), so the pause
// dialog's near-zero time scale does not freeze an interstitial on screen.
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace engine {

class SimulatedAdSdk : public AdSdk {
 public:
  struct Config {
    float cacheSeconds = 1.5f;     // from a cache request to the loaded callback
    float retrySeconds = 10.f;     // a failed load tries again after this, with auto-caching on
    float expirySeconds = 3600.f;  // a cached full-screen ad left unshown this long expires
    // <= 0: the interstitial stays until the player closes it (window runs may choose that).
    float interstitialAutoCloseSeconds = 3.f;
    float rewardedSeconds = 5.f;  // countdown of a rewarded video
    double rewardAmount = 1.0;
    std::string rewardCurrency = "coins";
    int bannerHeight = 50;  // pixels
    std::vector<std::string> networks = {"house"};
    // Predicted eCPM of a loaded ad, by kind.
    std::map<int, double> ecpm = {{AdKind::kInterstitial, 2.5},
                                  {AdKind::kBanner, 0.4},
                                  {AdKind::kRewardedVideo, 6.0},
                                  {AdKind::kMrec, 0.9}};
  };

  // What is on screen, for the renderer.
  struct Overlay {
    int kind = 0;  // 0 when no full-screen ad shows, else kInterstitial or kRewardedVideo
    std::string placement;
    float shownSeconds = 0.f;
    float remainingSeconds = 0.f;  // rewarded countdown; for an interstitial, until auto-close
  };
  struct DockedBanner {
    bool visible = false;
    int style = 0;  // AdShowStyle::kBannerBottom/Top/Left/Right
    std::string placement;
  };
  struct View {
    bool visible = false;
    int yCode = 0;  // AdViewPosition::kBottom / kTop, or an offset
    int xCode = 0;  // AdViewPosition::kFullWidth / kCentre, or an offset
    std::string placement;
  };
  struct VisibleState {
    Overlay overlay;
    DockedBanner banner;
    View bannerView;
    View mrecView;
  };

  SimulatedAdSdk();
  explicit SimulatedAdSdk(Config config);

  // Advances caching, expiry and the overlay by dt unscaled seconds, then delivers callbacks.
  void Tick(float dt);

  // Player input on the ads.
  void CloseOverlay();
  void Click(int kind);

  const VisibleState& visible() const { return visible_; }
  const Config& config() const { return config_; }
  const std::vector<std::pair<std::string, AdEventParams>>& loggedEvents() const { return events_; }
  bool IsCaching(int kind) const;
  // Settings the renderer or a test may read back.
  std::pair<int, int> bannerRotation() const { return rotation_; }
  bool bannerAnimation() const { return bannerAnimation_; }
  bool tabletBanners() const { return tabletBanners_; }

  void SetListener(AdSdkListener listener) override;
  void SetUserId(const std::string& userId) override;
  void SetCustomFilter(const std::string& name, int value) override;
  void ResetCustomFilter(const std::string& name) override;
  void SetExtraData(const std::string& key, const std::string& value) override;
  void ResetExtraData(const std::string& key) override;
  void SetBannerRotation(int leftDegrees, int rightDegrees) override;
  void SetSmartBanners(bool on) override;
  void SetTabletBanners(bool on) override;
  void SetBannerAnimation(bool on) override;
  void SetLocationTracking(bool on) override;
  void MuteVideosIfCallsMuted(bool on) override;
  void SetChildDirectedTreatment(bool on) override;
  void SetTriggerOnLoadedOnPrecache(int kinds, bool on) override;
  void DisableNetwork(const std::string& network) override;
  void DisableNetwork(const std::string& network, int kinds) override;
  void SetAutoCache(int kinds, bool on) override;
  void Initialize(const std::string& appKey, int kinds) override;

  bool IsLoaded(int kind) const override;
  bool CanShow(int kind, const std::string& placement) const override;
  bool Show(int style, const std::string& placement) override;
  void Cache(int kinds) override;
  bool IsAutoCacheEnabled(int kind) const override;
  void Hide(int kinds) override;
  bool ShowBannerView(int yCode, int xCode, const std::string& placement) override;
  void HideBannerView() override;
  bool ShowMrecView(int yCode, int xCode, const std::string& placement) override;
  void HideMrecView() override;
  void Destroy(int kinds) override;
  void LogEvent(const std::string& name, const AdEventParams& params) override;

  bool IsInitialized(int kind) const override;
  bool AreSmartBannersEnabled() const override;
  std::string UserId() const override;
  long long SegmentId() const override;
  std::string RewardJson(const std::string& placement) const override;
  std::string NativeSdkVersion() const override;
  std::vector<std::string> Networks(int kind) const override;
  double PredictedEcpm(int kind) const override;

  // The application key format the SDK accepts: exactly 48 hexadecimal characters.
  static bool IsValidAppKey(const std::string& appKey);

 private:
  enum class Slot { kEmpty, kCaching, kLoaded };
  struct KindState {
    bool initialized = false;
    bool autoCache = true;
    bool triggerOnPrecache = false;
    Slot slot = Slot::kEmpty;
    float timer = 0.f;  // caching: until loaded; loaded: age
  };

  static int Index(int kind);  // -1 unless kind is exactly one ad kind
  KindState& State(int kind) { return kinds_[Index(kind)]; }
  const KindState& State(int kind) const { return kinds_[Index(kind)]; }
  static std::vector<int> KindsIn(int kinds);

  void StartCaching(int kind, float delay);
  void FinishCaching(int kind);
  void Refill(int kind);  // after an ad was used or dropped, with auto-caching on
  void CloseOverlayNow(bool finished);
  // Makes whatever waits for a freshly loaded banner or medium rectangle visible.
  void RevealPending(int kind);
  void PostShown(int kind, const std::string& placement);
  void PostLoaded(int kind);
  void PostFailedToLoad(int kind);
  void PostExpired(int kind);
  void PostShowFailed(int kind);
  void Post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }
  void Deliver();

  Config config_;
  AdSdkListener listener_;
  std::array<KindState, 4> kinds_{};
  VisibleState visible_;
  bool bannerRequested_ = false;
  bool bannerViewRequested_ = false;
  bool mrecViewRequested_ = false;
  std::vector<std::function<void()>> pending_;

  std::string userId_;
  std::map<std::string, int> customFilters_;
  std::map<std::string, std::string> extraData_;
  std::pair<int, int> rotation_{0, 0};
  bool smartBanners_ = false, tabletBanners_ = false, bannerAnimation_ = false;
  bool locationTracking_ = true, muteVideos_ = false, childDirected_ = false;
  std::set<std::string> disabledEverywhere_;
  std::map<std::string, int> disabledForKinds_;
  std::vector<std::pair<std::string, AdEventParams>> events_;
};

}  // namespace engine
