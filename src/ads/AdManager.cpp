/*
 * Passes the game's ad requests to one shared SDK object and turns the SDK's callbacks into debug
 * log lines. Awake takes the SDK, configures it, installs the listener, initialises it and then
 * requests the ads; the public show and hide operations report their name to the trace observer
 * and go to that same SDK. The rewarded-video callbacks for finishing and closing also drive
 * RewardedWatch, which is how the answer to WatchRewardedVideo gets back to its caller. The
 * listener's handlers hold at most a weak pointer to the SDK and never a manager, so they work the
 * same whichever manager installed them.
 */
#include "ads/AdManager.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/RewardedWatch.h"
#include "platform/ads/AdServices.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/NumberText.h"

#ifndef SKYGUARD_CONTENT_DIR
// A relative fallback for builds that define no content directory; it is resolved against the
// working directory.
#define SKYGUARD_CONTENT_DIR "content"
#endif

namespace game {
namespace {

using engine::AdKind;
using engine::AdShowStyle;
using engine::Log;

// A function-local static is built on first use and shared by every manager. It is returned by
// reference because SetTraceObserver and ResetForTests assign through it.
AdManager::TraceObserver& TraceHook() {
  static AdManager::TraceObserver observer;
  return observer;
}

// Kept apart from the path in use, so that ResetForTests has an unchanged value to go back to.
const std::string& DefaultSettingsFile() {
  static const std::string path = std::string(SKYGUARD_CONTENT_DIR) + "/settings.json";
  return path;
}

// Starts as a copy of the default, so assigning a new path here leaves the default as it was.
std::string& SettingsFile() {
  static std::string path = DefaultSettingsFile();
  return path;
}

// The callback texts print booleans and numbers the way the ad bridge always has.
std::string Bool(bool b) { return b ? "True" : "False"; }

std::string Number(double v) { return engine::ShortestText(v); }

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes before each item except the first: two items "a" and "b" give "a, b", and
    // an empty list gives empty text.
    if (i) out += ", ";
    out += items[i];
  }
  return out;
}

void Line(const std::string& text) { Log::Debug("[BMXBridge] " + text); }
void CallbackLine(const std::string& text) { Line("[Callback] " + text); }
void StatusLine(const std::string& text) { Line("[Brightmix] " + text); }

// The eCPM line after a loaded callback. The handlers hold the SDK weakly: they must stay
// harmless after their manager and even their SDK are gone.
void EcpmLine(const std::weak_ptr<engine::AdSdk>& weak, int kind) {
  // The locked pointer keeps the SDK alive until the line is written; once the SDK is gone,
  // nothing is logged.
  if (auto sdk = weak.lock()) Line("GetPredictedEcpm(): " + Number(sdk->PredictedEcpm(kind)));
}

void StatusLines(const std::weak_ptr<engine::AdSdk>& weak) {
  // Locked once for the whole block, so the SDK cannot disappear between two of the lines.
  auto sdk = weak.lock();
  if (!sdk) return;
  StatusLine("IsAutoCacheEnabled() for banner: " + Bool(sdk->IsAutoCacheEnabled(AdKind::kBanner)));
  StatusLine("IsInitialized() for banner: " + Bool(sdk->IsInitialized(AdKind::kBanner)));
  StatusLine("IsSmartBannersEnabled(): " + Bool(sdk->AreSmartBannersEnabled()));
  StatusLine("GetUserId(): " + sdk->UserId());
  StatusLine("GetSegmentId(): " + std::to_string(sdk->SegmentId()));
  StatusLine("GetReward(): " + sdk->RewardJson(AdManager::kPlacement));
  StatusLine("GetNativeSDKVersion(): " + sdk->NativeSdkVersion());
  StatusLine("GetNetworks() for RV: " + Join(sdk->Networks(AdKind::kRewardedVideo)));
  StatusLine("GetNetworks() for Interstitial: " + Join(sdk->Networks(AdKind::kInterstitial)));
  StatusLine("GetNetworks() for Banner: " + Join(sdk->Networks(AdKind::kBanner)));
  StatusLine("GetNetworks() for Mrec: " + Join(sdk->Networks(AdKind::kMrec)));
}

}  // namespace

// --- statics ------------------------------------------------------------------------------

AdManager* AdManager::Find() {
  // The surviving manager first: a duplicate of a freshly loaded scene lingers until the end
  // of its first frame.
  if (AdManager* keep = instance.get()) {
    // A survivor that was renamed or deactivated is passed over, and the lookup by name below
    // decides instead.
    if (keep->gameObject().name() == kObjectName && keep->gameObject().activeInHierarchy())
      return keep;
  }
  engine::SceneObject* object = engine::Scene::Find(kObjectName);
  return object ? object->Get<AdManager>() : nullptr;
}

AdManager& AdManager::Require() {
  if (AdManager* ads = Find()) return *ads;
  throw engine::MissingReference(kObjectName);
}

void AdManager::SetSdk(std::shared_ptr<engine::AdSdk> sdk) {
  engine::AdServices::Get().SetSdk(std::move(sdk));
}

void AdManager::SetSdkFactory(std::function<std::shared_ptr<engine::AdSdk>()> factory) {
  engine::AdServices::Get().SetFactory(std::move(factory));
}

std::shared_ptr<engine::AdSdk> AdManager::Sdk() { return engine::AdServices::Get().sdk(); }

void AdManager::SetTraceObserver(TraceObserver observer) { TraceHook() = std::move(observer); }

void AdManager::Trace(const char* operation) {
  // Tested first because calling an empty std::function throws, and having no observer is the
  // normal state after a reset.
  if (TraceHook()) TraceHook()(operation);
}

// Takes effect at the next AppKey call, which reads the file anew; a key already handed to
// Initialize does not change.
void AdManager::SetSettingsFile(std::string path) { SettingsFile() = std::move(path); }
const std::string& AdManager::settingsFile() { return SettingsFile(); }

// Also forgets a rewarded video under way without calling its callback. The chosen SDK and the
// surviving instance are left alone.
void AdManager::ResetForTests() {
  TraceHook() = nullptr;
  RewardedWatch::Reset();
  SettingsFile() = DefaultSettingsFile();
}

std::string AdManager::AppKey() {
  // A variable that is set but empty counts as unset, so the settings file is still consulted.
  if (const char* env = std::getenv("SKYGUARD_AD_APP_KEY"); env && *env) return env;
  const std::string& path = SettingsFile();
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxContentFileBytes);
  if (!file.ok()) {
    Log::Warning("ads: settings file " + path + " " + file.error + "; no ad application key");
    return {};
  }
  const nlohmann::json j = engine::ParseJsonBounded(file.bytes).value;
  // The field lookup below needs an object; an array, a number or null ends here with a warning
  // and an empty key.
  if (!j.is_object()) {
    Log::Warning("ads: settings file " + path + " is not a JSON object; no ad application key");
    return {};
  }
  auto it = j.find("adAppKey");
  // The type is checked before get, which would throw on anything but text. A field holding 5
  // therefore gives a warning and an empty key, while an empty text is returned without a warning.
  if (it == j.end() || !it->is_string()) {
    Log::Warning("ads: settings file " + path + ": field \"adAppKey\" is missing or not text");
    return {};
  }
  return it->get<std::string>();
}

// --- lifecycle ----------------------------------------------------------------------------

void AdManager::Awake() {
  // The manager keeps the SDK it takes here; a later SetSdk does not change which one this manager
  // talks to.
  sdk_ = Sdk();
  if (!instance.get()) {
    instance = this;
    engine::Scene::DontDestroyOnLoad(gameObject());
  } else {
    engine::Scene::Destroy(gameObject());
  }
  // A duplicate still configures and caches: harmless repeats of the same requests.
  InitBrightmix();
  // Must follow InitBrightmix, so that the first requests reach an SDK that already has its
  // settings, listener and key.
  LoadAllAds();
}

void AdManager::OnDestroy() {
  // Tests sdk_ directly instead of calling sdk(), which would fetch an SDK just to tear down a
  // banner this manager never asked for.
  if (sdk_) sdk_->Destroy(AdKind::kBanner);
}

// Settings and listener come first and Initialize last, so the callback that reports the end of
// initialisation finds its handler in place. It can run more than once: from Awake and again from
// the public Initialize.
void AdManager::InitBrightmix() {
  engine::AdSdk& sdk = this->sdk();
  sdk.SetUserId("1");
  sdk.SetCustomFilter("brightmix_user_age", 18);
  sdk.SetCustomFilter("brightmix_user_gender", 1);
  sdk.ResetCustomFilter("brightmix_user_gender");
  sdk.SetExtraData("testKey", "testValue");
  sdk.ResetExtraData("testKey");
  sdk.SetBannerRotation(-110, 90);
  sdk.SetSmartBanners(true);
  sdk.SetTabletBanners(true);
  sdk.SetBannerAnimation(true);
  sdk.SetLocationTracking(false);
  sdk.MuteVideosIfCallsMuted(true);
  sdk.SetChildDirectedTreatment(false);
  sdk.SetTriggerOnLoadedOnPrecache(AdKind::kInterstitial, true);
  sdk.DisableNetwork("vungle");
  // Passing a kind limits this to banners; the call above names no kind.
  sdk.DisableNetwork("yandex", AdKind::kBanner);
  // These switches also decide what happens when a full-screen ad is not ready: while they are on,
  // ShowFullScreen and WatchRewardedVideo leave the caching to the SDK and make no request
  // themselves.
  sdk.SetAutoCache(AdKind::kInterstitial, true);
  sdk.SetAutoCache(AdKind::kRewardedVideo, true);
  sdk.SetAutoCache(AdKind::kBanner, true);
  sdk.SetAutoCache(AdKind::kMrec, true);
  SetBrightmixCallbacks();
  sdk.Initialize(AppKey(), AdKind::kAll);
}

void AdManager::LoadAllAds() {
  sdk().Cache(AdKind::kBanner);
  sdk().Cache(AdKind::kRewardedVideo);
  sdk().Cache(AdKind::kInterstitial);
  sdk().Cache(AdKind::kMrec);
}

void AdManager::SetBrightmixCallbacks() {
  // Called only for its side effect: it fills sdk_, which the weak pointer and SetListener below
  // use directly.
  sdk();
  // No handler touches this component, so a duplicate's handlers outlive it safely.
  const std::weak_ptr<engine::AdSdk> weak = sdk_;
  engine::AdSdkListener l;
  l.onInitializationFinished = [weak](const std::vector<std::string>& errors) {
    CallbackLine("OnInitializationFinished(errors:[" + Join(errors) + "])");
    StatusLines(weak);
  };
  l.onAdRevenueReceived = [](const engine::AdRevenue& revenue) {
    CallbackLine("OnAdRevenueReceived(" + revenue.ToIndentedJson() + ")");
  };

  l.onMrecLoaded = [weak](bool isPrecache) {
    CallbackLine("OnMrecLoaded(bool isPrecache:" + Bool(isPrecache) + ")");
    EcpmLine(weak, AdKind::kMrec);
  };
  l.onMrecFailedToLoad = [] { CallbackLine("OnMrecFailedToLoad()"); };
  l.onMrecShown = [] { CallbackLine("OnMrecShown()"); };
  l.onMrecShowFailed = [] { CallbackLine("OnMrecShowFailed()"); };
  l.onMrecClicked = [] { CallbackLine("OnMrecClicked()"); };
  l.onMrecExpired = [] { CallbackLine("OnMrecExpired()"); };

  l.onBannerLoaded = [weak](int height, bool precache) {
    CallbackLine("OnBannerLoaded(int height:" + std::to_string(height) +
                 ", bool precache:" + Bool(precache) + ")");
    EcpmLine(weak, AdKind::kBanner);
  };
  l.onBannerFailedToLoad = [] { CallbackLine("OnBannerFailedToLoad()"); };
  l.onBannerShown = [] { CallbackLine("OnBannerShown()"); };
  l.onBannerShowFailed = [] { CallbackLine("OnBannerShowFailed()"); };
  l.onBannerClicked = [] { CallbackLine("OnBannerClicked()"); };
  l.onBannerExpired = [] { CallbackLine("OnBannerExpired()"); };

  l.onInterstitialLoaded = [weak](bool isPrecache) {
    CallbackLine("OnInterstitialLoaded(bool isPrecache:" + Bool(isPrecache) + ")");
    EcpmLine(weak, AdKind::kInterstitial);
  };
  l.onInterstitialFailedToLoad = [] { CallbackLine("OnInterstitialFailedToLoad()"); };
  l.onInterstitialShowFailed = [] { CallbackLine("OnInterstitialShowFailed()"); };
  l.onInterstitialShown = [] { CallbackLine("OnInterstitialShown()"); };
  l.onInterstitialClosed = [] { CallbackLine("OnInterstitialClosed()"); };
  l.onInterstitialClicked = [] { CallbackLine("OnInterstitialClicked()"); };
  l.onInterstitialExpired = [] { CallbackLine("OnInterstitialExpired()"); };

  l.onRewardedVideoLoaded = [weak](bool isPrecache) {
    CallbackLine("OnRewardedVideoLoaded(bool isPrecache:" + Bool(isPrecache) + ")");
    EcpmLine(weak, AdKind::kRewardedVideo);
  };
  l.onRewardedVideoFailedToLoad = [] { CallbackLine("OnRewardedVideoFailedToLoad()"); };
  l.onRewardedVideoShowFailed = [] { CallbackLine("OnRewardedVideoShowFailed()"); };
  l.onRewardedVideoShown = [] { CallbackLine("OnRewardedVideoShown()"); };
  l.onRewardedVideoClicked = [] { CallbackLine("OnRewardedVideoClicked()"); };
  l.onRewardedVideoExpired = [] { CallbackLine("OnRewardedVideoExpired()"); };
  l.onRewardedVideoClosed = [](bool finished) {
    CallbackLine("OnRewardedVideoClosed(bool finished:" + Bool(finished) + ")");
    // Comes after the log line, so the close is logged before anything the owner's callback does.
    // It has no effect when no watch is under way, as for a video shown through ShowRewardedVideo
    // alone.
    RewardedWatch::Closed(finished);
  };
  // The amount and name are only logged. The watch just notes that the end was reached and waits
  // for the close to tell its owner.
  l.onRewardedVideoFinished = [](double amount, const std::string& name) {
    CallbackLine("OnRewardedVideoFinished(double amount:" + Number(amount) +
                 ", string name:" + name + ")");
    RewardedWatch::Finished();
  };
  sdk_->SetListener(std::move(l));
}

// --- operations ---------------------------------------------------------------------------

engine::AdSdk& AdManager::sdk() {
  // Awake picks the SDK; this covers a manager whose object never became active.
  if (!sdk_) sdk_ = Sdk();
  return *sdk_;
}

// The kind is what gets cached and queried, the style is how it is shown, so callers must pass a
// matching pair. If the ad is not ready and auto-cache is on, the call does nothing; with
// auto-cache off, it requests one for a later call.
void AdManager::ShowFullScreen(int kind, int style) {
  engine::AdSdk& s = sdk();
  if (s.IsLoaded(kind) && s.CanShow(kind, kPlacement)) {
    s.Show(style, kPlacement);
  } else if (!s.IsAutoCacheEnabled(kind)) {
    s.Cache(kind);
  }
}

// Unlike the full-screen path, this asks for no readiness first and requests no caching; the
// result of Show is ignored.
void AdManager::ShowBanner(int style) { sdk().Show(style, kPlacement); }

void AdManager::ShowInterstitial() {
  Trace("ShowInterstitial");
  ShowFullScreen(AdKind::kInterstitial, AdShowStyle::kInterstitial);
}

void AdManager::ShowRewardedVideo() {
  Trace("ShowRewardedVideo");
  ShowFullScreen(AdKind::kRewardedVideo, AdShowStyle::kRewardedVideo);
}

bool AdManager::WatchRewardedVideo(std::function<void(bool watchedToTheEnd)> done) {
  Trace("WatchRewardedVideo");
  engine::AdSdk& s = sdk();
  const int kind = AdKind::kRewardedVideo;
  // The checks run in order, so Show is tried only for an ad that is loaded and allowed. If Show
  // itself refuses, the call ends like a missing ad: Begin is not reached, and a watch already
  // under way is not replaced.
  if (s.IsLoaded(kind) && s.CanShow(kind, kPlacement) &&
      s.Show(AdShowStyle::kRewardedVideo, kPlacement)) {
    // The SDK calls back on a later frame, never from inside Show.
    RewardedWatch::Begin(std::move(done));
    return true;
  }
  if (!s.IsAutoCacheEnabled(kind)) s.Cache(kind);
  return false;
}

void AdManager::ShowBannerTop() {
  Trace("ShowBannerTop");
  ShowBanner(AdShowStyle::kBannerTop);
}

void AdManager::ShowBannerBottom() {
  Trace("ShowBannerBottom");
  ShowBanner(AdShowStyle::kBannerBottom);
}

void AdManager::ShowBannerLeft() {
  Trace("ShowBannerLeft");
  ShowBanner(AdShowStyle::kBannerLeft);
}

void AdManager::ShowBannerRight() {
  Trace("ShowBannerRight");
  ShowBanner(AdShowStyle::kBannerRight);
}

void AdManager::HideBanner() {
  Trace("HideBanner");
  sdk().Hide(AdKind::kBanner);
}

void AdManager::ShowBannerView() {
  Trace("ShowBannerView");
  sdk().ShowBannerView(engine::AdViewPosition::kBottom, -2, kPlacement);
}

void AdManager::HideBannerView() {
  Trace("HideBannerView");
  sdk().HideBannerView();
}

void AdManager::ShowMrecView() {
  Trace("ShowMrecView");
  sdk().ShowMrecView(170, 0, kPlacement);
}

void AdManager::HideMrecView() {
  Trace("HideMrecView");
  sdk().HideMrecView();
}

void AdManager::LogEvent() {
  Trace("LogEvent");
  engine::AdEventParams params;
  params["test_key_1"] = 42;
  params["test_key_2"] = std::string("test_value");
  sdk().LogEvent("test_event", params);
}

// Repeats the whole configuration, including reading the key again, but does not call LoadAllAds.
void AdManager::Initialize() {
  Trace("Initialize");
  InitBrightmix();
}

}  // namespace game
