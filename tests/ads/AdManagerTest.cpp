/*
 * Tests AdManager from both sides: the calls it makes to the ad SDK, and the log lines it writes
 * when the SDK calls back. Most tests use a recording SDK that keeps each call as text and gives
 * scripted answers; two use the simulated SDK, where time has to run before ads load or close. The
 * usual path is to create a manager, clear the calls its creation made, act, then compare the
 * whole list of calls or lines. The manager's SDK, settings file and instance are static, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/ads/RecordingAdSdk.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdKind;
using game::AdManager;

// Expected Initialize lines are built from this constant and one test searches the log for it, so
// it must be text that no log line holds by chance.
const std::string kKey = "abcdefabcdef0123456789abcdef0123456789abcdef0123";

// A fresh engine, the recording SDK, and a settings file of our own with a known key.
class AdManagerTest : public testsupport::EngineTest {
 protected:
  // The SDK and the settings file must be in place before a test makes a manager, because creation
  // already reads the key and calls the SDK.
  void SetUp() override {
    EngineTest::SetUp();
    AdManager::ResetForTests();
    // A key in the developer's own environment would win over the settings file, so it is put
    // aside here and restored in TearDown.
    if (const char* env = std::getenv("SKYGUARD_AD_APP_KEY")) savedEnv_ = env;
    unsetenv("SKYGUARD_AD_APP_KEY");
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have a slash in their name, which would read as a directory in the path
    // below.
    std::replace(test.begin(), test.end(), '/', '_');
    // The process id and the test name keep tests that run in parallel from overwriting each
    // other's file.
    settings_ = std::filesystem::temp_directory_path() /
                ("skyguard-ads-" + std::to_string(::getpid()) + "-" + test + ".json");
    WriteSettings(R"({"appVersion": "1.0", "adAppKey": ")" + kKey + R"("})");
    AdManager::SetSettingsFile(settings_.string());
    sdk_ = std::make_shared<engine::RecordingAdSdk>();
    AdManager::SetSdk(sdk_);
  }
  void TearDown() override {
    // The engine goes down before the static ad state is reset, so whatever it does to managers
    // still in the scene happens under this test's setup.
    EngineTest::TearDown();
    AdManager::ResetForTests();
    std::filesystem::remove(settings_);
    // Without a saved value the variable is removed, since a test may have set it itself and would
    // pass its key on to the next one.
    if (savedEnv_)
      setenv("SKYGUARD_AD_APP_KEY", savedEnv_->c_str(), 1);
    else
      unsetenv("SKYGUARD_AD_APP_KEY");
  }

  // The temporary stream truncates the file and closes at the end of the statement, so the text is
  // on disk when the next line reads it.
  void WriteSettings(const std::string& text) { std::ofstream(settings_) << text; }

  // The default name matters: Find only returns a manager that sits on an object called
  // Ads_Manager.
  AdManager& MakeManager(const std::string& name = "Ads_Manager") {
    return engine::Scene::Create(name).Add<AdManager>();
  }

  // A manager whose creation calls are already recorded and cleared.
  AdManager& ReadyManager() {
    // Creation alone records 26 calls; clearing them lets a test compare the full list against
    // just its own action.
    AdManager& ads = MakeManager();
    sdk_->ClearCalls();
    return ads;
  }

  // This is the listener a manager registered, so a manager has to exist before its callbacks are
  // fired.
  const engine::AdSdkListener& listener() { return sdk_->listener(); }

  std::shared_ptr<engine::RecordingAdSdk> sdk_;
  std::filesystem::path settings_;
  // An optional tells a variable that was unset from one that was set to empty text, and TearDown
  // restores each as it was.
  std::optional<std::string> savedEnv_;
};

// Compares the whole list, so an added, dropped or reordered call fails. SetListener comes before
// Initialize, which leaves no moment when initialisation could report to nobody. The 15 passed to
// Initialize is 1 + 2 + 4 + 8, the same four ad kinds that are cached after it.
TEST_F(AdManagerTest, CreationConfiguresInitialisesThenCachesInOrder) {
  MakeManager();
  const std::vector<std::string> expected = {
      "SetUserId(1)",
      "SetCustomFilter(brightmix_user_age, 18)",
      "SetCustomFilter(brightmix_user_gender, 1)",
      "ResetCustomFilter(brightmix_user_gender)",
      "SetExtraData(testKey, testValue)",
      "ResetExtraData(testKey)",
      "SetBannerRotation(-110, 90)",
      "SetSmartBanners(true)",
      "SetTabletBanners(true)",
      "SetBannerAnimation(true)",
      "SetLocationTracking(false)",
      "MuteVideosIfCallsMuted(true)",
      "SetChildDirectedTreatment(false)",
      "SetTriggerOnLoadedOnPrecache(1, true)",
      "DisableNetwork(vungle)",
      "DisableNetwork(yandex, 2)",
      "SetAutoCache(1, true)",
      "SetAutoCache(4, true)",
      "SetAutoCache(2, true)",
      "SetAutoCache(8, true)",
      "SetListener()",
      "Initialize(" + kKey + ", 15)",
      "Cache(2)",
      "Cache(4)",
      "Cache(1)",
      "Cache(8)",
  };
  EXPECT_EQ(sdk_->CallTexts(), expected);
}

// A second Initialize on a live manager runs the configuration again but requests no ads, which
// shows that caching belongs to creation. Only the first and last calls are pinned here; the full
// order is checked in the creation test.
TEST_F(AdManagerTest, InitializeRepeatsTheSequenceWithoutCaching) {
  AdManager& ads = ReadyManager();
  ads.Initialize();
  const auto calls = sdk_->CallTexts();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "SetUserId(1)");
  EXPECT_EQ(calls.back(), "Initialize(" + kKey + ", 15)");
  EXPECT_TRUE(sdk_->CallsOf("Cache").empty());
}

// One row of the show table: the method to call, the SDK's answers for that kind, and the exact
// calls that must follow. The kind indexes the answers and also appears in the expected text.
struct FullScreenCase {
  const char* name;
  void (AdManager::*op)();
  int kind;
  bool loaded, canShow, autoCache;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the case name on failure instead of the
// struct's raw bytes.
void PrintTo(const FullScreenCase& c, std::ostream* os) { *os << c.name; }

class AdManagerShowTest : public AdManagerTest,
                          public ::testing::WithParamInterface<FullScreenCase> {};

// An ad is shown only when it is loaded and may be shown. Otherwise the manager asks whether
// auto-cache is on, and requests an ad itself only when it is off.
TEST_P(AdManagerShowTest, ShowsWhenReadyElseCachesOnlyWithoutAutoCache) {
  const FullScreenCase& c = GetParam();
  AdManager& ads = ReadyManager();
  // The answers are set after creation, so they steer only the show call under test.
  sdk_->answers().loaded[c.kind] = c.loaded;
  sdk_->answers().canShow[c.kind] = c.canShow;
  sdk_->answers().autoCache[c.kind] = c.autoCache;
  (ads.*c.op)();
  EXPECT_EQ(sdk_->CallTexts(), c.expected);
}

// The expected lists also pin the short circuit: an ad that is not loaded never reaches CanShow,
// while a loaded but refused one does and then falls through to the cache check. A rewarded video
// is queried and cached as kind 4 but shown with style 32. The lambda at the end turns each case
// name into the test's suffix, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    AdFallbacks, AdManagerShowTest,
    ::testing::Values(FullScreenCase{"InterstitialReady",
                                     &AdManager::ShowInterstitial,
                                     1,
                                     true,
                                     true,
                                     true,
                                     {"IsLoaded(1)", "CanShow(1, default)", "Show(1, default)"}},
                      FullScreenCase{"InterstitialNotLoadedAutoCache",
                                     &AdManager::ShowInterstitial,
                                     1,
                                     false,
                                     true,
                                     true,
                                     {"IsLoaded(1)", "IsAutoCacheEnabled(1)"}},
                      FullScreenCase{"InterstitialNotLoadedNoAutoCache",
                                     &AdManager::ShowInterstitial,
                                     1,
                                     false,
                                     true,
                                     false,
                                     {"IsLoaded(1)", "IsAutoCacheEnabled(1)", "Cache(1)"}},
                      FullScreenCase{"InterstitialRefusedNoAutoCache",
                                     &AdManager::ShowInterstitial,
                                     1,
                                     true,
                                     false,
                                     false,
                                     {"IsLoaded(1)", "CanShow(1, default)", "IsAutoCacheEnabled(1)",
                                      "Cache(1)"}},
                      FullScreenCase{"RewardedReadyUsesStyle32",
                                     &AdManager::ShowRewardedVideo,
                                     4,
                                     true,
                                     true,
                                     true,
                                     {"IsLoaded(4)", "CanShow(4, default)", "Show(32, default)"}},
                      FullScreenCase{"RewardedNotLoadedAutoCache",
                                     &AdManager::ShowRewardedVideo,
                                     4,
                                     false,
                                     true,
                                     true,
                                     {"IsLoaded(4)", "IsAutoCacheEnabled(4)"}},
                      FullScreenCase{"RewardedNotLoadedNoAutoCache",
                                     &AdManager::ShowRewardedVideo,
                                     4,
                                     false,
                                     false,
                                     false,
                                     {"IsLoaded(4)", "IsAutoCacheEnabled(4)", "Cache(4)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// These operations go straight to the SDK with no loaded or auto-cache question first. The number
// in Show is a style and not an ad kind: Show(4) here is the top banner, although kind 4 is the
// rewarded video. Hide takes a kind, so Hide(2) covers a banner in whichever position it was
// shown.
TEST_F(AdManagerTest, BannerAndViewOperationsAskTheSdkDirectly) {
  AdManager& ads = ReadyManager();
  const std::vector<std::pair<void (AdManager::*)(), std::string>> cases = {
      {&AdManager::ShowBannerTop, "Show(4, default)"},
      {&AdManager::ShowBannerBottom, "Show(2, default)"},
      {&AdManager::ShowBannerLeft, "Show(8, default)"},
      {&AdManager::ShowBannerRight, "Show(16, default)"},
      {&AdManager::HideBanner, "Hide(2)"},
      {&AdManager::ShowBannerView, "ShowBannerView(-1, -2, default)"},
      {&AdManager::HideBannerView, "HideBannerView()"},
      {&AdManager::ShowMrecView, "ShowMrecView(170, 0, default)"},
      {&AdManager::HideMrecView, "HideMrecView()"},
      {&AdManager::LogEvent, "LogEvent(test_event, {test_key_1=42, test_key_2=\"test_value\"})"},
  };
  for (const auto& [op, expected] : cases) {
    // Cleared on each pass, so every operation must produce exactly one call of its own.
    sdk_->ClearCalls();
    (ads.*op)();
    EXPECT_EQ(sdk_->CallTexts(), std::vector<std::string>{expected});
  }
}

// The next scene makes a second manager under the same name, as happens when a scene that contains
// one is loaded again. The first must remain the instance and the only manager.
TEST_F(AdManagerTest, FirstManagerSurvivesLoadsAndDuplicatesRemoveThemselves) {
  engine::SceneManager::Register("Next",
                                 [] { engine::Scene::Create("Ads_Manager").Add<AdManager>(); });
  AdManager& first = MakeManager();
  EXPECT_EQ(AdManager::instance.get(), &first);
  // From here on the recorded calls come from the duplicate, as the first manager has already made
  // its own.
  sdk_->ClearCalls();

  engine::SceneManager::LoadImmediately("Next");
  // The duplicate configured, initialised and cached before going.
  EXPECT_EQ(sdk_->CallsOf("Initialize").size(), 1u);
  // One call for each of the four ad kinds, all from the duplicate.
  EXPECT_EQ(sdk_->CallsOf("Cache").size(), 4u);
  EXPECT_TRUE(sdk_->CallsOf("Destroy").empty());
  // Removal takes effect within the frame, so the duplicate's Destroy call is absent before this
  // line and present after it.
  Frames(1);

  EXPECT_EQ(AdManager::instance.get(), &first);
  EXPECT_EQ(engine::Scene::FindObjectsOfType<AdManager>().size(), 1u);
  // The 2 is the banner kind; the duplicate makes this call as it goes, even though the first
  // manager lives on.
  EXPECT_EQ(sdk_->CallsOf("Destroy"), std::vector<std::string>{"Destroy(2)"});
  EXPECT_EQ(AdManager::Find(), &first);
}

// The full call list is compared, so destroying the manager must touch the banner and nothing
// else. Both lookups then give null instead of a dangling pointer.
TEST_F(AdManagerTest, DestroyingTheSurvivorDestroysTheBannerAndEmptiesInstance) {
  AdManager& ads = ReadyManager();
  engine::Scene::Destroy(ads.gameObject());
  Frames(1);
  EXPECT_EQ(sdk_->CallTexts(), std::vector<std::string>{"Destroy(2)"});
  EXPECT_EQ(AdManager::instance.get(), nullptr);
  EXPECT_EQ(AdManager::Find(), nullptr);
}

// Separates the two lookups. The static instance accepts a manager on any object, while Find needs
// both the name Ads_Manager and the component on it. Require throws where Find returns null.
TEST_F(AdManagerTest, FindLooksUpTheNamedObjectOnly) {
  EXPECT_EQ(AdManager::Find(), nullptr);
  EXPECT_THROW(AdManager::Require(), engine::MissingReference);
  // The object stays in the scene to the end, so the last Find meets the right name without a
  // manager and a manager under another name.
  engine::Scene::Create("Ads_Manager");  // no manager on it
  EXPECT_EQ(AdManager::Find(), nullptr);
  AdManager& elsewhere = MakeManager("Some_Other_Object");
  EXPECT_EQ(AdManager::instance.get(), &elsewhere);
  EXPECT_EQ(AdManager::Find(), nullptr);
}

// Pins the text and order of the report written once initialisation ends: the callback line with
// the errors joined by a comma, then eleven status lines. Kinds with no networks set still get
// their line, which ends in the space after the colon.
TEST_F(AdManagerTest, InitialisationFinishedJoinsErrorsThenWritesStatusLines) {
  ReadyManager();
  auto& a = sdk_->answers();
  a.initialized[AdKind::kBanner] = true;
  a.segmentId = 7;
  a.rewardJson = R"({"amount":1.0,"currency":"coins"})";
  a.nativeSdkVersion = "9.9";
  a.networks[AdKind::kRewardedVideo] = {"house", "other"};
  a.networks[AdKind::kBanner] = {"house"};
  // Capture starts after the manager exists, so lines logged during creation stay out of the
  // comparison.
  engine::LogCapture log;
  listener().onInitializationFinished({"no network", "bad key"});
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) lines.push_back(l.text);
  const std::vector<std::string> expected = {
      "[BMXBridge] [Callback] OnInitializationFinished(errors:[no network, bad key])",
      "[BMXBridge] [Brightmix] IsAutoCacheEnabled() for banner: True",
      "[BMXBridge] [Brightmix] IsInitialized() for banner: True",
      "[BMXBridge] [Brightmix] IsSmartBannersEnabled(): True",
      "[BMXBridge] [Brightmix] GetUserId(): 1",
      "[BMXBridge] [Brightmix] GetSegmentId(): 7",
      R"([BMXBridge] [Brightmix] GetReward(): {"amount":1.0,"currency":"coins"})",
      "[BMXBridge] [Brightmix] GetNativeSDKVersion(): 9.9",
      "[BMXBridge] [Brightmix] GetNetworks() for RV: house, other",
      "[BMXBridge] [Brightmix] GetNetworks() for Interstitial: ",
      "[BMXBridge] [Brightmix] GetNetworks() for Banner: house",
      "[BMXBridge] [Brightmix] GetNetworks() for Mrec: ",
  };
  EXPECT_EQ(lines, expected);
  for (const auto& l : log.lines()) EXPECT_EQ(l.level, engine::LogLevel::Debug);

  log.Clear();
  // No errors must still give a pair of brackets, with no separator between them.
  listener().onInitializationFinished({});
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines()[0].text, "[BMXBridge] [Callback] OnInitializationFinished(errors:[])");
}

TEST_F(AdManagerTest, LoadedCallbacksLogTheirLineAndThePredictedEcpm) {
  ReadyManager();
  auto& a = sdk_->answers();
  a.ecpm = {{1, 2.5}, {2, 0.4}, {4, 6.0}, {8, 0.125}};
  struct Case {
    std::function<void()> fire;
    std::string line;
    int kind;
    std::string ecpm;
  };
  const std::vector<Case> cases = {
      {[&] { listener().onInterstitialLoaded(true); },
       "[BMXBridge] [Callback] OnInterstitialLoaded(bool isPrecache:True)", 1, "2.5"},
      {[&] { listener().onBannerLoaded(50, false); },
       "[BMXBridge] [Callback] OnBannerLoaded(int height:50, bool precache:False)", 2, "0.4"},
      {[&] { listener().onRewardedVideoLoaded(false); },
       "[BMXBridge] [Callback] OnRewardedVideoLoaded(bool isPrecache:False)", 4, "6"},
      {[&] { listener().onMrecLoaded(false); },
       "[BMXBridge] [Callback] OnMrecLoaded(bool isPrecache:False)", 8, "0.125"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of two lines from including those of the case
    // before.
    engine::LogCapture log;
    sdk_->ClearCalls();
    c.fire();
    ASSERT_EQ(log.lines().size(), 2u) << c.line;
    EXPECT_EQ(log.lines()[0].text, c.line);
    EXPECT_EQ(log.lines()[1].text, "[BMXBridge] GetPredictedEcpm(): " + c.ecpm);
    EXPECT_EQ(sdk_->CallTexts(),
              std::vector<std::string>{"PredictedEcpm(" + std::to_string(c.kind) + ")"});
  }
}

// Covers the callbacks that only log. Those without arguments are copied straight from the
// listener; the two with arguments are wrapped so that the loop can fire all of them the same way.
TEST_F(AdManagerTest, OtherCallbacksWriteOneLineEach) {
  ReadyManager();
  const engine::AdSdkListener& l = listener();
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {l.onMrecFailedToLoad, "OnMrecFailedToLoad()"},
      {l.onMrecShown, "OnMrecShown()"},
      {l.onMrecShowFailed, "OnMrecShowFailed()"},
      {l.onMrecClicked, "OnMrecClicked()"},
      {l.onMrecExpired, "OnMrecExpired()"},
      {l.onBannerFailedToLoad, "OnBannerFailedToLoad()"},
      {l.onBannerShown, "OnBannerShown()"},
      {l.onBannerShowFailed, "OnBannerShowFailed()"},
      {l.onBannerClicked, "OnBannerClicked()"},
      {l.onBannerExpired, "OnBannerExpired()"},
      {l.onInterstitialFailedToLoad, "OnInterstitialFailedToLoad()"},
      {l.onInterstitialShowFailed, "OnInterstitialShowFailed()"},
      {l.onInterstitialShown, "OnInterstitialShown()"},
      {l.onInterstitialClosed, "OnInterstitialClosed()"},
      {l.onInterstitialClicked, "OnInterstitialClicked()"},
      {l.onInterstitialExpired, "OnInterstitialExpired()"},
      {l.onRewardedVideoFailedToLoad, "OnRewardedVideoFailedToLoad()"},
      {l.onRewardedVideoShowFailed, "OnRewardedVideoShowFailed()"},
      {l.onRewardedVideoShown, "OnRewardedVideoShown()"},
      {l.onRewardedVideoClicked, "OnRewardedVideoClicked()"},
      {l.onRewardedVideoExpired, "OnRewardedVideoExpired()"},
      {[&] { l.onRewardedVideoClosed(true); }, "OnRewardedVideoClosed(bool finished:True)"},
      {[&] { l.onRewardedVideoFinished(1.5, "coins"); },
       "OnRewardedVideoFinished(double amount:1.5, string name:coins)"},
  };
  for (const auto& [fire, text] : cases) {
    // Calling an empty std::function throws, so this check comes first and names the callback that
    // was not registered.
    ASSERT_TRUE(fire) << text << " is not registered";
    engine::LogCapture log;
    fire();
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_EQ(log.lines()[0].text, "[BMXBridge] [Callback] " + text);
  }
}

// Only the two ends of the JSON are pinned: networkName comes first after the opening brace and
// revenue last before the closing one. Fields between them can change without breaking the test.
TEST_F(AdManagerTest, RevenueIsLoggedAsIndentedJson) {
  ReadyManager();
  engine::AdRevenue r;
  r.networkName = "house";
  r.adType = "Interstitial";
  r.revenue = 0.0025;
  engine::LogCapture log;
  listener().onAdRevenueReceived(r);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& text = log.lines()[0].text;
  // rfind with position 0 can match only at the start, so a result of 0 means the line begins with
  // this text.
  EXPECT_EQ(text.rfind(
                "[BMXBridge] [Callback] OnAdRevenueReceived({\n    \"networkName\": \"house\",", 0),
            0u)
      << text;
  EXPECT_NE(text.find("\n    \"revenue\": 0.0025\n})"), std::string::npos) << text;
}

// An SDK may call back after the manager has been destroyed. The handlers must still log in full,
// down to the last status line, and raise no error.
TEST_F(AdManagerTest, HandlersStayHarmlessAfterTheirManagerIsGone) {
  AdManager& ads = ReadyManager();
  // Taken by value, so the callbacks fired below are copies that do not depend on what the SDK's
  // own listener holds by then.
  const engine::AdSdkListener l = listener();  // what the SDK keeps
  engine::Scene::Destroy(ads.gameObject());
  Frames(1);
  engine::LogCapture log;
  l.onInterstitialLoaded(false);
  l.onInitializationFinished({});
  EXPECT_TRUE(log.Contains("OnInterstitialLoaded(bool isPrecache:False)"));
  EXPECT_TRUE(log.Contains("GetNetworks() for Mrec"));
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
}

// Checks the order of the key sources, first through AppKey alone and then through a real
// creation, so the key that reaches the SDK is covered too.
TEST_F(AdManagerTest, AppKeyComesFromTheEnvironmentBeforeTheSettingsFile) {
  EXPECT_EQ(AdManager::AppKey(), kKey);
  const std::string envKey(48, 'e');
  setenv("SKYGUARD_AD_APP_KEY", envKey.c_str(), 1);
  EXPECT_EQ(AdManager::AppKey(), envKey);
  MakeManager();
  EXPECT_EQ(sdk_->CallsOf("Initialize"),
            std::vector<std::string>{"Initialize(" + envKey + ", 15)"});
  // A variable set to empty text still comes back from getenv as a non-null pointer, so a null
  // test alone would not reach the settings file.
  setenv("SKYGUARD_AD_APP_KEY", "", 1);
  EXPECT_EQ(AdManager::AppKey(), kKey) << "an empty variable does not count";
}

// The rows cover text that is not JSON, valid JSON that is an array, an object without the key,
// and a key that is a number. Each must give an empty key and exactly one warning, whose fragment
// says which check refused it.
TEST_F(AdManagerTest, UnusableSettingsGiveAnEmptyKeyAndOneWarning) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "not a JSON object"},
      {R"(["adAppKey"])", "not a JSON object"},
      {R"({"appVersion": "1.0"})", "\"adAppKey\""},
      {R"({"adAppKey": 12})", "\"adAppKey\""},
  };
  for (const auto& [text, fragment] : cases) {
    WriteSettings(text);
    engine::LogCapture log;
    EXPECT_EQ(AdManager::AppKey(), "") << text;
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1) << text;
    EXPECT_TRUE(log.Contains(fragment)) << text;
  }
  // The parent directory does not exist, so opening the file fails and the read error is reported
  // instead of a parse error. settings_ itself is unchanged, and TearDown still removes the right
  // file.
  AdManager::SetSettingsFile((settings_.parent_path() / "no-such-dir" / "settings.json").string());
  engine::LogCapture log;
  EXPECT_EQ(AdManager::AppKey(), "");
  EXPECT_TRUE(log.Contains("cannot be read"));
}

// Uses the simulated SDK so that lines from a run that really initialises are searched as well.
TEST_F(AdManagerTest, TheKeyIsNeverLogged) {
  auto house = std::make_shared<engine::SimulatedAdSdk>();
  // Replaces the fixture's recording SDK, and must come before MakeManager, since creation talks
  // to whichever SDK is set.
  AdManager::SetSdk(house);
  engine::LogCapture log;
  MakeManager();
  engine().RunFor(3.f);
  // Without this check the test could pass on a log that never got as far as initialisation.
  ASSERT_TRUE(log.Contains("OnInitializationFinished(errors:[])"));
  for (const auto& l : log.lines()) EXPECT_EQ(l.text.find(kKey), std::string::npos) << l.text;
}

// The observer is told of calls made by other code. Creation configures and initialises internally
// without a report, while the same work started through Initialize is reported once.
TEST_F(AdManagerTest, TraceObserverSeesEveryPublicOperation) {
  std::vector<std::string> seen;
  // Set before the manager is made, so that the empty check below really covers creation.
  AdManager::SetTraceObserver([&](const std::string& op) { seen.push_back(op); });
  AdManager& ads = MakeManager();
  EXPECT_TRUE(seen.empty()) << "creation is not an operation of a caller";
  ads.ShowInterstitial();
  ads.ShowRewardedVideo();
  ads.ShowBannerTop();
  ads.ShowBannerBottom();
  ads.ShowBannerLeft();
  ads.ShowBannerRight();
  ads.HideBanner();
  ads.ShowBannerView();
  ads.HideBannerView();
  ads.ShowMrecView();
  ads.HideMrecView();
  ads.LogEvent();
  ads.Initialize();
  const std::vector<std::string> expected = {
      "ShowInterstitial", "ShowRewardedVideo", "ShowBannerTop", "ShowBannerBottom",
      "ShowBannerLeft",   "ShowBannerRight",   "HideBanner",    "ShowBannerView",
      "HideBannerView",   "ShowMrecView",      "HideMrecView",  "LogEvent",
      "Initialize"};
  EXPECT_EQ(seen, expected);
}

// End to end over the house ads: the manager's requests reach the screen and its log.
TEST_F(AdManagerTest, HouseAdsServeTheManagerHeadless) {
  auto house = std::make_shared<engine::SimulatedAdSdk>();
  AdManager::SetSdk(house);
  engine::LogCapture log;
  AdManager& ads = MakeManager();
  // Waits are taken from the SDK's own config plus 0.2 seconds, so changing a delay there does not
  // break the test.
  engine().RunFor(house->config().cacheSeconds + 0.2f);
  EXPECT_TRUE(log.Contains("[BMXBridge] [Callback] OnInterstitialLoaded(bool isPrecache:False)"));
  EXPECT_TRUE(log.Contains("[BMXBridge] [Brightmix] GetNetworks() for Banner: house"));

  ads.ShowBannerTop();
  ads.ShowMrecView();
  ads.ShowInterstitial();
  // The interstitial fills the overlay slot, while the banner and the MREC view have slots of
  // their own and stay visible under it.
  EXPECT_EQ(house->visible().overlay.kind, AdKind::kInterstitial);
  EXPECT_TRUE(house->visible().banner.visible);
  EXPECT_EQ(house->visible().banner.style, engine::AdShowStyle::kBannerTop);
  EXPECT_TRUE(house->visible().mrecView.visible);
  engine().RunFor(house->config().interstitialAutoCloseSeconds + 0.2f);
  // Kind 0 means that no overlay is up; the ad closed by itself once its auto-close time had
  // passed.
  EXPECT_EQ(house->visible().overlay.kind, 0);
  EXPECT_TRUE(log.Contains("[BMXBridge] [Callback] OnInterstitialClosed()"));

  ads.HideMrecView();
  ads.HideBanner();
  EXPECT_FALSE(house->visible().banner.visible);
  EXPECT_FALSE(house->visible().mrecView.visible);
}

}  // namespace
