#pragma once
// Client interface of the ad mediation SDK: configuration, initialisation, caching, showing and
// hiding per ad kind, the banner and medium-rectangle views, status queries and the callbacks.
// The game talks to ads only through this interface; the built-in house-ads SDK and the
// recording fake of the tests implement it.
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Ad kinds are bit values and combine: Cache(kInterstitial | kBanner).
struct AdKind {
  static constexpr int kInterstitial = 1;
  static constexpr int kBanner = 2;
  static constexpr int kRewardedVideo = 4;
  static constexpr int kMrec = 8;
  static constexpr int kAll = 15;
};

// Styles of AdSdk::Show: one ad kind, and for banners where the banner docks.
struct AdShowStyle {
  static constexpr int kInterstitial = 1;
  static constexpr int kBannerBottom = 2;
  static constexpr int kBannerTop = 4;
  static constexpr int kBannerLeft = 8;
  static constexpr int kBannerRight = 16;
  static constexpr int kRewardedVideo = 32;
};

// Vertical position codes of the banner and medium-rectangle views; any other value is an
// offset in view units. Horizontal codes: kFullWidth, kCentre, or an offset.
struct AdViewPosition {
  static constexpr int kBottom = -1;
  static constexpr int kTop = -2;
  static constexpr int kFullWidth = -1;
  static constexpr int kCentre = -2;
};

// Analytics event parameters: integer or text values by name.
using AdEventValue = std::variant<int, std::string>;
using AdEventParams = std::map<std::string, AdEventValue>;

// One paid impression, as the SDK reports it.
struct AdRevenue {
  std::string networkName;
  std::string adType;  // "Interstitial", "Banner", "RewardedVideo", "Mrec"
  std::string adUnitName;
  std::string placement;
  std::string demandSource;
  std::string currency = "USD";
  std::string revenuePrecision = "estimated";
  double revenue = 0.0;

  // Pretty-printed JSON object with four-space indentation, for the debug log.
  std::string ToIndentedJson() const;
};

// Every SDK callback; an empty member is simply not called.
struct AdSdkListener {
  std::function<void(const std::vector<std::string>& errors)> onInitializationFinished;
  std::function<void(const AdRevenue& revenue)> onAdRevenueReceived;

  std::function<void(bool isPrecache)> onMrecLoaded;
  std::function<void()> onMrecFailedToLoad, onMrecShown, onMrecShowFailed, onMrecClicked,
      onMrecExpired;

  std::function<void(int height, bool isPrecache)> onBannerLoaded;
  std::function<void()> onBannerFailedToLoad, onBannerShown, onBannerShowFailed, onBannerClicked,
      onBannerExpired;

  std::function<void(bool isPrecache)> onInterstitialLoaded;
  std::function<void()> onInterstitialFailedToLoad, onInterstitialShown, onInterstitialShowFailed,
      onInterstitialClosed, onInterstitialClicked, onInterstitialExpired;

  std::function<void(bool isPrecache)> onRewardedVideoLoaded;
  std::function<void()> onRewardedVideoFailedToLoad, onRewardedVideoShown,
      onRewardedVideoShowFailed, onRewardedVideoClicked, onRewardedVideoExpired;
  std::function<void(bool finished)> onRewardedVideoClosed;
  std::function<void(double amount, const std::string& currency)> onRewardedVideoFinished;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Callbacks go to this listener from now on (replacing any earlier one).
  virtual void SetListener(AdSdkListener listener) = 0;

  // Targeting and behaviour settings.
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCustomFilter(const std::string& name, int value) = 0;
  virtual void ResetCustomFilter(const std::string& name) = 0;
  virtual void SetExtraData(const std::string& key, const std::string& value) = 0;
  virtual void ResetExtraData(const std::string& key) = 0;
  virtual void SetBannerRotation(int leftDegrees, int rightDegrees) = 0;
  virtual void SetSmartBanners(bool on) = 0;
  virtual void SetTabletBanners(bool on) = 0;
  virtual void SetBannerAnimation(bool on) = 0;
  virtual void SetLocationTracking(bool on) = 0;
  virtual void MuteVideosIfCallsMuted(bool on) = 0;
  virtual void SetChildDirectedTreatment(bool on) = 0;
  virtual void SetTriggerOnLoadedOnPrecache(int kinds, bool on) = 0;
  // A disabled network serves no ads: of any kind, or of the given kinds.
  virtual void DisableNetwork(const std::string& network) = 0;
  virtual void DisableNetwork(const std::string& network, int kinds) = 0;
  virtual void SetAutoCache(int kinds, bool on) = 0;

  // Initialisation finishes through onInitializationFinished, with an error list that is
  // empty on success.
  virtual void Initialize(const std::string& appKey, int kinds) = 0;

  // Ads.
  virtual bool IsLoaded(int kind) const = 0;
  virtual bool CanShow(int kind, const std::string& placement) const = 0;
  // True when the request was accepted (the ad shows now or, for a banner, once loaded).
  virtual bool Show(int style, const std::string& placement) = 0;
  virtual void Cache(int kinds) = 0;
  virtual bool IsAutoCacheEnabled(int kind) const = 0;
  virtual void Hide(int kinds) = 0;
  virtual bool ShowBannerView(int yCode, int xCode, const std::string& placement) = 0;
  virtual void HideBannerView() = 0;
  virtual bool ShowMrecView(int yCode, int xCode, const std::string& placement) = 0;
  virtual void HideMrecView() = 0;
  virtual void Destroy(int kinds) = 0;
  virtual void LogEvent(const std::string& name, const AdEventParams& params) = 0;

  // Status.
  virtual bool IsInitialized(int kind) const = 0;
  virtual bool AreSmartBannersEnabled() const = 0;
  virtual std::string UserId() const = 0;
  virtual long long SegmentId() const = 0;
  // The reward of a placement as a JSON object text ({"amount":..,"currency":..}).
  virtual std::string RewardJson(const std::string& placement) const = 0;
  virtual std::string NativeSdkVersion() const = 0;
  // Empty when the SDK has no list for that kind.
  virtual std::vector<std::string> Networks(int kind) const = 0;
  virtual double PredictedEcpm(int kind) const = 0;
};

}  // namespace engine
