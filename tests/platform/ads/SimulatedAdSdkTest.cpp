/*
 * Checks the simulated ad SDK from the outside, through its calls, its visible state and the
 * callbacks it delivers. The main fixture turns each recorded callback into a short text in one
 * list, so a test can check both how often something happened and in what order. Time passes only
 * through Tick, which also delivers the waiting callbacks, while calls such as Show change the
 * visible state at once. Most tests therefore initialise, run past the cache delay, act, tick and
 * then read the list. The last two tests go through the engine and its ad services instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdKind;
using engine::AdShowStyle;
using engine::SimulatedAdSdk;

// Meets the SDK's demand for exactly 48 hexadecimal characters. The bad keys below are mostly made
// by altering it.
const std::string kKey = "00112233445566778899aabbccddeeff0011223344556677";

// Records every callback as a short text, in delivery order.
class AdSdkSimTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(SimulatedAdSdk::Config{}); }

  // Replaces the SDK with a fresh one, and since the listener belongs to the SDK it has to be
  // installed again each time. The event list starts empty, but initErrors_ keeps its old content
  // until the next initialisation callback.
  void Make(SimulatedAdSdk::Config config) {
    sdk_ = std::make_unique<SimulatedAdSdk>(std::move(config));
    events_.clear();
    engine::AdSdkListener l;
    l.onInitializationFinished = [this](const std::vector<std::string>& errors) {
      events_.push_back("init:" + std::to_string(errors.size()));
      initErrors_ = errors;
    };
    l.onAdRevenueReceived = [this](const engine::AdRevenue& r) {
      events_.push_back("revenue:" + r.adType);
    };
    l.onInterstitialLoaded = [this](bool) { events_.push_back("i.loaded"); };
    l.onInterstitialFailedToLoad = [this] { events_.push_back("i.failed"); };
    l.onInterstitialShown = [this] { events_.push_back("i.shown"); };
    l.onInterstitialShowFailed = [this] { events_.push_back("i.showFailed"); };
    l.onInterstitialClosed = [this] { events_.push_back("i.closed"); };
    l.onInterstitialClicked = [this] { events_.push_back("i.clicked"); };
    l.onInterstitialExpired = [this] { events_.push_back("i.expired"); };
    l.onRewardedVideoLoaded = [this](bool) { events_.push_back("r.loaded"); };
    l.onRewardedVideoFailedToLoad = [this] { events_.push_back("r.failed"); };
    l.onRewardedVideoShown = [this] { events_.push_back("r.shown"); };
    l.onRewardedVideoShowFailed = [this] { events_.push_back("r.showFailed"); };
    // The flag becomes part of the text: "r.closed:1" for a video watched to the end, "r.closed:0"
    // for one closed early.
    l.onRewardedVideoClosed = [this](bool finished) {
      events_.push_back(std::string("r.closed:") + (finished ? "1" : "0"));
    };
    l.onRewardedVideoFinished = [this](double amount, const std::string& currency) {
      // The amount is cut to a whole number, so a reward of 1.0 coins is recorded as
      // "r.finished:1coins".
      events_.push_back("r.finished:" + std::to_string(static_cast<int>(amount)) + currency);
    };
    l.onBannerLoaded = [this](int height, bool) {
      events_.push_back("b.loaded:" + std::to_string(height));
    };
    l.onBannerFailedToLoad = [this] { events_.push_back("b.failed"); };
    l.onBannerShown = [this] { events_.push_back("b.shown"); };
    l.onBannerClicked = [this] { events_.push_back("b.clicked"); };
    l.onMrecLoaded = [this](bool) { events_.push_back("m.loaded"); };
    l.onMrecFailedToLoad = [this] { events_.push_back("m.failed"); };
    l.onMrecShown = [this] { events_.push_back("m.shown"); };
    sdk_->SetListener(std::move(l));
  }

  // Advances in frame-sized steps, as the engine does.
  void Run(float seconds) {
    // The small margin keeps rounding in the sum from adding a step: Run(0.1) ticks twice. Other
    // lengths are rounded up, so Run(0.12) ticks three times.
    for (float t = 0.f; t < seconds - 1e-4f; t += 0.05f) sdk_->Tick(0.05f);
  }
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
  }
  // Runs just past the cache delay so that the requested kinds are loaded, then forgets the events
  // of the start, so a test counts only what it causes itself.
  void InitAndLoad(int kinds = AdKind::kAll) {
    sdk_->Initialize(kKey, kinds);
    Run(sdk_->config().cacheSeconds + 0.1f);
    events_.clear();
  }

  std::unique_ptr<SimulatedAdSdk> sdk_;
  std::vector<std::string> events_;
  std::vector<std::string> initErrors_;
};

TEST_F(AdSdkSimTest, BadAppKeyFailsInitialisationWithoutNamingTheKey) {
  const std::vector<std::string> badKeys = {
      "",
      kKey.substr(0, 47),
      kKey + "0",
      kKey.substr(0, 47) + "g",
      kKey.substr(0, 47) + " ",
      std::string(48, '\0'),
  };
  for (const std::string& key : badKeys) {
    // The trace names the length only, as printing the key would work against what this test
    // stands for.
    SCOPED_TRACE("key length " + std::to_string(key.size()));
    Make(SimulatedAdSdk::Config{});
    engine::LogCapture log;
    sdk_->Initialize(key, AdKind::kAll);
    // A request to an SDK whose start failed must still be answered, with a failure, so that a
    // caller waiting for a result is not left hanging.
    sdk_->Cache(AdKind::kInterstitial);
    Run(2.f);
    // Fatal on purpose: the next line reads the first error, which exists only if this callback
    // came with exactly one.
    ASSERT_EQ(Count("init:1"), 1);
    EXPECT_NE(initErrors_[0].find("48 hexadecimal"), std::string::npos);
    // Searching for an empty string succeeds in any text, so the check that the key is not quoted
    // makes sense only for the others.
    if (!key.empty()) {
      EXPECT_EQ(initErrors_[0].find(key), std::string::npos);
      for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(key), std::string::npos);
    }
    // Each kind is one bit, so the four values cover every kind separately.
    for (int kind : {1, 2, 4, 8}) EXPECT_FALSE(sdk_->IsInitialized(kind));
    EXPECT_EQ(Count("i.failed"), 1);  // the cache request of an SDK that never started
    EXPECT_EQ(Count("i.loaded"), 0);
    EXPECT_FALSE(sdk_->Show(AdShowStyle::kBannerTop, "default"));
  }
}

TEST_F(AdSdkSimTest, ValidKeyInitialisesAndAutoCachesEveryKindAfterTheDelay) {
  sdk_->Initialize(kKey, AdKind::kAll);
  EXPECT_TRUE(events_.empty()) << "callbacks wait for the next tick";
  // A tick of zero length delivers the waiting callbacks without moving the cache delay forward.
  sdk_->Tick(0.f);
  EXPECT_EQ(events_, std::vector<std::string>{"init:0"});
  // Stops 0.2 s short of the delay, when nothing may be loaded or priced yet. The 0.4 s that
  // follow cross it.
  Run(sdk_->config().cacheSeconds - 0.2f);
  EXPECT_FALSE(sdk_->IsLoaded(AdKind::kInterstitial));
  EXPECT_EQ(sdk_->PredictedEcpm(AdKind::kInterstitial), 0.0);
  Run(0.4f);
  for (int kind : {1, 2, 4, 8}) EXPECT_TRUE(sdk_->IsLoaded(kind)) << kind;
  EXPECT_EQ(Count("i.loaded"), 1);
  EXPECT_EQ(Count("r.loaded"), 1);
  EXPECT_EQ(Count("b.loaded:50"), 1);
  EXPECT_EQ(Count("m.loaded"), 1);
  EXPECT_GT(sdk_->PredictedEcpm(AdKind::kRewardedVideo), 0.0);
  EXPECT_EQ(sdk_->SegmentId(), 0);
}

TEST_F(AdSdkSimTest, WithAutoCacheOffOnlyACacheRequestLoads) {
  // Switched off before Initialize, since initialising starts the automatic caching.
  sdk_->SetAutoCache(AdKind::kAll, false);
  sdk_->Initialize(kKey, AdKind::kAll);
  Run(3.f);
  EXPECT_FALSE(sdk_->IsLoaded(AdKind::kInterstitial));
  // Kinds can be combined in one request. Rewarded video was not part of it and must stay
  // unloaded.
  sdk_->Cache(AdKind::kInterstitial | AdKind::kMrec);
  Run(sdk_->config().cacheSeconds + 0.1f);
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kInterstitial));
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kMrec));
  EXPECT_FALSE(sdk_->IsLoaded(AdKind::kRewardedVideo));
}

TEST_F(AdSdkSimTest, InterstitialShowsClosesByItselfAndIsCachedAgain) {
  InitAndLoad();
  ASSERT_TRUE(sdk_->Show(AdShowStyle::kInterstitial, "default"));
  // The overlay is visible as soon as Show returns, while the callbacks about it wait for the next
  // tick.
  EXPECT_EQ(sdk_->visible().overlay.kind, AdKind::kInterstitial);
  EXPECT_FALSE(sdk_->IsLoaded(AdKind::kInterstitial)) << "a shown ad is used up";
  sdk_->Tick(0.f);
  // The whole list is compared, so the order counts too: shown first, then the revenue, and
  // nothing else.
  EXPECT_EQ(events_, (std::vector<std::string>{"i.shown", "revenue:Interstitial"}));
  Run(sdk_->config().interstitialAutoCloseSeconds + 0.1f);
  EXPECT_EQ(sdk_->visible().overlay.kind, 0);
  EXPECT_EQ(Count("i.closed"), 1);
  // Nobody asked for a new ad here. Automatic caching has to replace the used one.
  Run(sdk_->config().cacheSeconds + 0.1f);
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kInterstitial));
}

TEST_F(AdSdkSimTest, InterstitialWithoutAutoCloseWaitsForThePlayer) {
  SimulatedAdSdk::Config config;
  // Zero turns the automatic closing off, so the overlay must still be there after 30 s.
  config.interstitialAutoCloseSeconds = 0.f;
  Make(config);
  InitAndLoad();
  ASSERT_TRUE(sdk_->Show(AdShowStyle::kInterstitial, "default"));
  Run(30.f);
  EXPECT_EQ(sdk_->visible().overlay.kind, AdKind::kInterstitial);
  // A click is reported but leaves the ad open; it takes CloseOverlay to remove it.
  sdk_->Click(AdKind::kInterstitial);
  sdk_->CloseOverlay();
  sdk_->Tick(0.f);
  EXPECT_EQ(sdk_->visible().overlay.kind, 0);
  EXPECT_EQ(Count("i.clicked"), 1);
  EXPECT_EQ(Count("i.closed"), 1);
}

TEST_F(AdSdkSimTest, RewardedVideoFinishesThenClosesWhenItsCountdownEnds) {
  InitAndLoad();
  ASSERT_TRUE(sdk_->Show(AdShowStyle::kRewardedVideo, "default"));
  // Stops half a second before the end of the countdown. The next full second crosses it.
  Run(sdk_->config().rewardedSeconds - 0.5f);
  EXPECT_EQ(sdk_->visible().overlay.kind, AdKind::kRewardedVideo);
  EXPECT_GT(sdk_->visible().overlay.remainingSeconds, 0.f);
  EXPECT_EQ(Count("r.closed:1"), 0);
  Run(1.f);
  EXPECT_EQ(sdk_->visible().overlay.kind, 0);
  const auto finished = std::find(events_.begin(), events_.end(), "r.finished:1coins");
  const auto closed = std::find(events_.begin(), events_.end(), "r.closed:1");
  ASSERT_NE(finished, events_.end());
  ASSERT_NE(closed, events_.end());
  // The iterators point into the list in delivery order, so this demands that the reward is
  // reported before the closing.
  EXPECT_LT(finished, closed);
}

TEST_F(AdSdkSimTest, RewardedVideoClosedEarlyIsNotFinished) {
  InitAndLoad();
  ASSERT_TRUE(sdk_->Show(AdShowStyle::kRewardedVideo, "default"));
  Run(1.f);
  sdk_->CloseOverlay();
  // Keeps running after the early close, so a countdown that was not cancelled would have time to
  // hand out the reward.
  Run(10.f);
  EXPECT_EQ(Count("r.closed:0"), 1);
  EXPECT_EQ(Count("r.finished:1coins"), 0);
}

TEST_F(AdSdkSimTest, SecondFullScreenAdWhileOneShowsFails) {
  InitAndLoad();
  ASSERT_TRUE(sdk_->Show(AdShowStyle::kInterstitial, "default"));
  // The refusal is told twice: by the return value at once and by a show-failed callback on the
  // next tick. The ad itself is not used up.
  EXPECT_FALSE(sdk_->Show(AdShowStyle::kRewardedVideo, "default"));
  sdk_->Tick(0.f);
  EXPECT_EQ(Count("r.showFailed"), 1);
  EXPECT_EQ(sdk_->visible().overlay.kind, AdKind::kInterstitial);
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kRewardedVideo)) << "the refused ad stays cached";
}

TEST_F(AdSdkSimTest, ShowOfAnUnloadedOrUnknownAdDoesNothing) {
  sdk_->SetAutoCache(AdKind::kAll, false);
  sdk_->Initialize(kKey, AdKind::kAll);
  Run(3.f);
  events_.clear();
  EXPECT_FALSE(sdk_->Show(AdShowStyle::kInterstitial, "default"));
  // Neither 64 nor 3 is a show style. Like a style whose ad is not loaded, they are refused
  // without any callback, unlike a show refused because another ad is open.
  EXPECT_FALSE(sdk_->Show(64, "default"));
  EXPECT_FALSE(sdk_->Show(3, "default"));
  sdk_->Tick(0.f);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(sdk_->visible().overlay.kind, 0);
}

TEST_F(AdSdkSimTest, BannerRequestedBeforeItLoadsAppearsOnceLoaded) {
  sdk_->Initialize(kKey, AdKind::kAll);
  // Unlike a full-screen ad, a banner that is not loaded yet accepts the request and remembers it,
  // so Show returns true although nothing is visible.
  ASSERT_TRUE(sdk_->Show(AdShowStyle::kBannerTop, "default"));
  EXPECT_FALSE(sdk_->visible().banner.visible);
  // The main menu asks every frame; the banner appears once and says so once.
  for (int i = 0; i < 60; ++i) {
    sdk_->Show(AdShowStyle::kBannerTop, "default");
    sdk_->Tick(0.05f);
  }
  EXPECT_TRUE(sdk_->visible().banner.visible);
  EXPECT_EQ(sdk_->visible().banner.style, AdShowStyle::kBannerTop);
  EXPECT_EQ(Count("b.shown"), 1);
  // Asking for the other position moves the visible banner straight away.
  sdk_->Show(AdShowStyle::kBannerBottom, "default");
  EXPECT_EQ(sdk_->visible().banner.style, AdShowStyle::kBannerBottom);
  sdk_->Hide(AdKind::kBanner);
  EXPECT_FALSE(sdk_->visible().banner.visible);
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kBanner)) << "hiding keeps the banner cached";
}

TEST_F(AdSdkSimTest, ViewsKeepTheirPositionCodesAndHide) {
  InitAndLoad();
  // The vertical code comes first and the horizontal one second, so -1 must end up in yCode and -2
  // in xCode.
  ASSERT_TRUE(sdk_->ShowBannerView(-1, -2, "default"));
  ASSERT_TRUE(sdk_->ShowMrecView(170, 0, "default"));
  // A reference to the live state, not a snapshot: the checks after the hide calls below read the
  // new values through it.
  const auto& v = sdk_->visible();
  EXPECT_TRUE(v.bannerView.visible);
  EXPECT_EQ(v.bannerView.yCode, -1);
  EXPECT_EQ(v.bannerView.xCode, -2);
  EXPECT_TRUE(v.mrecView.visible);
  EXPECT_EQ(v.mrecView.yCode, 170);
  EXPECT_EQ(v.mrecView.xCode, 0);
  EXPECT_FALSE(v.banner.visible) << "the view is not the docked banner";
  sdk_->Tick(0.f);
  EXPECT_EQ(Count("m.shown"), 1);
  sdk_->HideMrecView();
  sdk_->HideBannerView();
  EXPECT_FALSE(v.mrecView.visible);
  EXPECT_FALSE(v.bannerView.visible);
  sdk_->Click(AdKind::kMrec);
  sdk_->Tick(0.f);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "m.clicked"), 0);
}

TEST_F(AdSdkSimTest, DestroyedBannerLeavesTheScreenAndIsCachedAgain) {
  InitAndLoad();
  sdk_->Show(AdShowStyle::kBannerTop, "default");
  sdk_->ShowBannerView(-1, -2, "default");
  // One call takes down both forms, the docked banner and the banner view, and drops the loaded ad
  // as well.
  sdk_->Destroy(AdKind::kBanner);
  EXPECT_FALSE(sdk_->visible().banner.visible);
  EXPECT_FALSE(sdk_->visible().bannerView.visible);
  EXPECT_FALSE(sdk_->IsLoaded(AdKind::kBanner));
  Run(sdk_->config().cacheSeconds + 0.1f);
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kBanner));
  // Destroying also forgets the earlier request. Otherwise the reloaded banner would pop up by
  // itself, as one requested before loading does.
  EXPECT_FALSE(sdk_->visible().banner.visible) << "a destroyed banner needs a new show";
}

TEST_F(AdSdkSimTest, DisabledNetworksLeaveTheListsAndAKindWithNoneFailsToLoad) {
  SimulatedAdSdk::Config config;
  config.networks = {"house", "vungle", "yandex"};
  Make(config);
  // Without a kind the network is disabled for all of them; with a kind, as on the next line, only
  // there.
  sdk_->DisableNetwork("vungle");
  sdk_->DisableNetwork("yandex", AdKind::kBanner);
  EXPECT_EQ(sdk_->Networks(AdKind::kBanner), std::vector<std::string>{"house"});
  EXPECT_EQ(sdk_->Networks(AdKind::kMrec), (std::vector<std::string>{"house", "yandex"}));
  // The query is about a single kind, so a combination gives an empty list rather than a merged
  // one.
  EXPECT_TRUE(sdk_->Networks(AdKind::kInterstitial | AdKind::kBanner).empty());

  // Of the three networks the mrec kind still had "house" and "yandex". Removing both leaves it
  // with none, and its load must fail, while the banner still has "house" and loads.
  sdk_->DisableNetwork("house", AdKind::kMrec);
  sdk_->DisableNetwork("yandex", AdKind::kMrec);
  sdk_->Initialize(kKey, AdKind::kAll);
  Run(sdk_->config().cacheSeconds + 0.1f);
  EXPECT_EQ(Count("m.failed"), 1);
  EXPECT_FALSE(sdk_->IsLoaded(AdKind::kMrec));
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kBanner));
}

TEST_F(AdSdkSimTest, UnshownFullScreenAdExpiresAndIsReplaced) {
  SimulatedAdSdk::Config config;
  config.expirySeconds = 5.f;
  Make(config);
  InitAndLoad();
  // The ad was already about 0.1 s old when InitAndLoad returned, so these 5 s take it past its
  // expiry.
  Run(5.f);
  EXPECT_EQ(Count("i.expired"), 1);
  Run(config.cacheSeconds + 0.1f);
  EXPECT_TRUE(sdk_->IsLoaded(AdKind::kInterstitial));
  // The list was cleared after the first load, so a zero means that the banner was not loaded
  // again.
  EXPECT_EQ(Count("b.loaded:50"), 0) << "banners refresh, they do not expire";
}

TEST_F(AdSdkSimTest, ListenerMayCallBackIntoTheSdk) {
  engine::AdSdkListener l;
  // Calls Show from inside the loaded callback, while the SDK is still delivering. The shown
  // callback this causes must be neither lost nor delivered twice.
  l.onInterstitialLoaded = [this](bool) { sdk_->Show(AdShowStyle::kInterstitial, "default"); };
  l.onInterstitialShown = [this] { events_.push_back("i.shown"); };
  sdk_->SetListener(std::move(l));
  sdk_->Initialize(kKey, AdKind::kInterstitial);
  Run(sdk_->config().cacheSeconds + 0.1f);
  EXPECT_EQ(sdk_->visible().overlay.kind, AdKind::kInterstitial);
  EXPECT_EQ(Count("i.shown"), 1);
}

TEST_F(AdSdkSimTest, RewardAndStatusQueries) {
  sdk_->SetUserId("1");
  sdk_->SetSmartBanners(true);
  // Before initialisation the segment is -1; the test of a valid key above sees 0 afterwards.
  EXPECT_EQ(sdk_->SegmentId(), -1);
  EXPECT_EQ(sdk_->RewardJson("default"), R"({"amount":1.0,"currency":"coins"})");
  EXPECT_EQ(sdk_->UserId(), "1");
  EXPECT_TRUE(sdk_->AreSmartBannersEnabled());
  EXPECT_FALSE(sdk_->IsLoaded(0));
  // 15 is 1 + 2 + 4 + 8, all kinds at once, and a combination is answered with false, as is 0 for
  // no kind.
  EXPECT_FALSE(sdk_->IsInitialized(15)) << "status asks about one kind";
}

// The engine drives the house ads in unscaled time: the pause dialog's near-zero time scale must
// not leave an interstitial on screen for ever.
class AdSdkSimEngineTest : public testsupport::EngineTest {};

TEST_F(AdSdkSimEngineTest, EngineAdvancesHouseAdsInUnscaledTime) {
  auto sdk = std::make_shared<SimulatedAdSdk>();
  engine::AdServices::Get().SetSdk(sdk);
  sdk->Initialize(kKey, AdKind::kAll);
  engine().RunFor(sdk->config().cacheSeconds + 0.2f);
  ASSERT_TRUE(sdk->Show(AdShowStyle::kInterstitial, "default"));
  // At this scale hardly any game time passes during the run below, so the overlay can disappear
  // in time only if the SDK is ticked with unscaled time.
  engine::Time::SetTimeScale(0.00001f);
  engine().RunFor(sdk->config().interstitialAutoCloseSeconds + 0.2f);
  EXPECT_EQ(sdk->visible().overlay.kind, 0);
}

TEST_F(AdSdkSimEngineTest, WithoutAChoiceTheServicesFallBackToHouseAds) {
  // The capture has to be in place before the first sdk() call, because that call creates the
  // fallback and logs it.
  engine::LogCapture log;
  auto sdk = engine::AdServices::Get().sdk();
  EXPECT_NE(dynamic_cast<SimulatedAdSdk*>(sdk.get()), nullptr);
  // A second call must give the same object. One log line for both calls confirms that the
  // fallback was made only once.
  EXPECT_EQ(engine::AdServices::Get().sdk(), sdk);
  EXPECT_EQ(log.Count("house ads"), 1);
}

}  // namespace
