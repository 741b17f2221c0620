#pragma once
// The game's one way to ads: configures and initialises the ad SDK, keeps every ad kind cached,
// and offers one operation per way of showing or hiding an ad. The first manager created lives
// across scene loads; screens reach it through Find() at every call and never keep it.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/core/Core.h"

namespace game {

class AdManager : public engine::Component {
 public:
  // The surviving manager.
  static inline engine::Ref<AdManager> instance{"AdManager.instance"};
  // Read by the main menu: while false it asks for the top banner every frame.
  bool bannerView = false;

  // Placement of every show and can-show request.
  static constexpr const char* kPlacement = "default";
  static constexpr const char* kObjectName = "Ads_Manager";

  // The manager on the scene object "Ads_Manager", or nullptr when there is none.
  static AdManager* Find();
  // The same, but a missing manager throws engine::MissingReference, which fails the calling
  // callback with one log line.
  static AdManager& Require();

  // Which SDK the managers use: chosen by the application (house ads) and by tests (the
  // recording fake). Both reset with the engine; without either, house ads are used.
  static void SetSdk(std::shared_ptr<engine::AdSdk> sdk);
  static void SetSdkFactory(std::function<std::shared_ptr<engine::AdSdk>()> factory);
  static std::shared_ptr<engine::AdSdk> Sdk();

  // Called with the operation name ("ShowInterstitial", ...) on every public show, hide, event
  // and initialise operation; the gameplay trace writes its ad lines from it.
  using TraceObserver = std::function<void(const std::string& operation)>;
  static void SetTraceObserver(TraceObserver observer);

  // The SDK application key: the environment variable SKYGUARD_AD_APP_KEY when set, else the
  // "adAppKey" field of the settings file. Empty when neither has one (the SDK then reports
  // the bad key). The value is never logged.
  static std::string AppKey();
  // Default: content/settings.json of the source tree.
  static void SetSettingsFile(std::string path);
  static const std::string& settingsFile();

  // Statics back to a fresh process (trace observer, settings file); tests only.
  static void ResetForTests();

  void Awake() override;
  void OnDestroy() override;

  void InitBrightmix();
  void LoadAllAds();
  void SetBrightmixCallbacks();

  void ShowInterstitial();
  void ShowRewardedVideo();
  // A rewarded video the player asked for: shown now if one is loaded and may show (true), and
  // `done` is told when it closes whether it was watched to its end. False when none is ready
  // (it is cached as ShowRewardedVideo would); `done` is then never called.
  bool WatchRewardedVideo(std::function<void(bool watchedToTheEnd)> done);
  void ShowBannerTop();
  void ShowBannerBottom();
  void ShowBannerLeft();
  void ShowBannerRight();
  void HideBanner();
  void ShowBannerView();
  void HideBannerView();
  void ShowMrecView();
  void HideMrecView();
  void LogEvent();
  void Initialize();

 private:
  static void Trace(const char* operation);
  // A full-screen ad shows when it is ready; otherwise it is cached only if the SDK would not
  // cache it by itself.
  void ShowFullScreen(int kind, int style);
  void ShowBanner(int style);
  engine::AdSdk& sdk();

  std::shared_ptr<engine::AdSdk> sdk_;
};

}  // namespace game
