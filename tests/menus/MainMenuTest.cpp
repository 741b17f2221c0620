// The main menu as the game scene builds it: its buttons, dialogs, sounds, ads and pages, and
// the keys a desktop or pad player uses on it.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Http.h"
#include "platform/net/RecordingWebOpener.h"
#include "platform/net/WebPage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace {

using engine::PlayerPrefs;
using engine::UiInteraction;

// Ad requests and started sounds go into one log in the order they happen, which lets a test check
// that the click comes before the ad. Web pages go to a recorder instead of a browser.
class MainMenuTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    keys = &engine::Input::UseScripted();
    // The opener takes ownership of the recorder; pages only points at it and is valid until
    // TearDown replaces the opener.
    pages = &static_cast<engine::RecordingWebOpener&>(
        engine::WebPage::SetOpener(std::make_unique<engine::RecordingWebOpener>()));
    game::AdManager::SetTraceObserver([this](const std::string& op) {
      if (op != "ShowBannerTop") log.push_back("ad:" + op);  // the banner keeper asks each frame
    });
    engine::Audio::SetStartObserver([this](const engine::AudioSource& s, bool) {
      log.push_back("sound:" + s.gameObject().name());
    });
    game::RegisterScenes();
    // Not the first start: the first-start daily reward would open over the menu.
    engine::PlayerPrefs::SetInt("playingForTheFirstTime", 1);
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it must be gone before the fixture is.
    game::AdManager::SetTraceObserver(nullptr);
    engine::WebPage::SetOpener(nullptr);
    GameTest::TearDown();
  }
  // Each call is one more visit to the menu. The log is cleared after half a second, so its front
  // is the first thing the test itself causes and not the menu's own opening sounds. Preferences a
  // test wants the menu to find must be set before the call.
  void OpenMenu() {
    engine::SceneManager::LoadImmediately("GamePlay");
    engine().RunFor(0.5f);
    log.clear();
  }
  // Looks through inactive objects too, since a closed dialog is still in the scene. A name that
  // is not found reads as inactive.
  static bool Active(const char* name) {
    engine::SceneObject* o = engine::Scene::FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  game::SoundManager& Sound() { return *game::SoundManager::instance.get(); }

  engine::ScriptedInput* keys = nullptr;
  engine::RecordingWebOpener* pages = nullptr;
  std::vector<std::string> log;
};

TEST_F(MainMenuTest, FreshInstallUnlocksLevelOneAndPlayOpensTheSelectionWithItsMusic) {
  OpenMenu();
  // Nothing was stored before, so the 1 was written by opening the menu.
  EXPECT_EQ(PlayerPrefs::GetInt(game::MyPlayerPrefs::LevelsUnlocked), 1);
  EXPECT_TRUE(Sound().mm->isPlaying());
  ASSERT_TRUE(UiInteraction::PressButton("PlayButton"));
  EXPECT_EQ(log.front(), "sound:buttonClickSound") << "the click comes first";
  EXPECT_TRUE(Sound().ss->isPlaying());
  EXPECT_FALSE(Sound().mm->isPlaying());
  EXPECT_TRUE(Active("LevelSelection"));
  EXPECT_FALSE(Active("MainMenu"));
}

TEST_F(MainMenuTest, AnUnlockedGameKeepsItsLevel) {
  // A stored level must survive the step that gives a fresh install its level 1.
  PlayerPrefs::SetInt(game::MyPlayerPrefs::LevelsUnlocked, 5);
  OpenMenu();
  EXPECT_EQ(PlayerPrefs::GetInt(game::MyPlayerPrefs::LevelsUnlocked), 5);
}

TEST_F(MainMenuTest, RateUsIsOfferedOnEveryThirdOpeningUntilNever) {
  // One letter per visit, R where the dialog showed, so a failure prints the whole pattern at
  // once.
  std::string opened;
  for (int visit = 1; visit <= 7; ++visit) {
    OpenMenu();
    const bool shown = Active("RateUsDialogue");
    opened += shown ? "R" : ".";
    if (visit == 6) {
      ASSERT_TRUE(shown);
      ASSERT_TRUE(UiInteraction::PressButton("NeverButton"));
      EXPECT_FALSE(Active("RateUsDialogue"));
      // The log was cleared as this visit opened, so only ads asked by the NEVER button could be
      // counted here.
      EXPECT_EQ(Count("ad:ShowRewardedVideo") + Count("ad:ShowInterstitial"), 0);
    }
  }
  EXPECT_EQ(opened, "..R..R.");
  // The counter starts at 1 and each visit adds one: seven visits make 1 + 7 = 8. Visit 3
  // therefore finds a 3 and visit 6 a 6.
  EXPECT_EQ(PlayerPrefs::GetInt("RateIt", 1), 8) << "counted even once it is never shown";
  // Nine visits in, "never" still holds.
  OpenMenu();
  // These are visits 8 and 9; the ninth is the one where the dialog would be due again.
  OpenMenu();
  EXPECT_FALSE(Active("RateUsDialogue"));
}

TEST_F(MainMenuTest, RateUsCounterStoredAsZeroOpensTheDialog) {
  // Zero is a multiple of three as well, like the 3 and 6 that open the dialog on later visits.
  PlayerPrefs::SetInt("RateIt", 0);
  OpenMenu();
  EXPECT_TRUE(Active("RateUsDialogue"));
}

// What one button of the dialog must cause: the ad it asks for, if any, and whether a page opens.
struct RateButtonCase {
  const char* button;
  const char* ad;  // nullptr: none
  bool opensStore;
};

class RateUsButtons : public MainMenuTest, public ::testing::WithParamInterface<RateButtonCase> {};

TEST_P(RateUsButtons, EachButtonClicksFirstAndClosesTheDialog) {
  // A counter of 3 makes the very first visit show the dialog, with no need to open the menu three
  // times.
  PlayerPrefs::SetInt("RateIt", 3);
  OpenMenu();
  ASSERT_TRUE(Active("RateUsDialogue"));
  const RateButtonCase c = GetParam();
  ASSERT_TRUE(UiInteraction::PressButton(c.button));
  EXPECT_EQ(log.front(), "sound:buttonClickSound");
  // For a button without an ad the entry looked for is a bare "ad:", which must occur zero times.
  EXPECT_EQ(Count(std::string("ad:") + (c.ad ? c.ad : "")), c.ad ? 1 : 0);
  // Checked with no frame run since the press, so the store page has to open at once here, unlike
  // the main menu's own buttons, which wait a moment.
  EXPECT_EQ(pages->opened.size(), c.opensStore ? 1u : 0u);
  EXPECT_FALSE(Active("RateUsDialogue"));
  // This is not the RateIt counter but a key of its own, and it must still read 0 after any of the
  // three buttons.
  EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, RateUsButtons,
    ::testing::Values(RateButtonCase{"RateNowButton", "ShowInterstitial", true},
                      RateButtonCase{"NotNowButton", "ShowRewardedVideo", false},
                      RateButtonCase{"DislikeButton", "ShowRewardedVideo", false}));

TEST_F(MainMenuTest, BackKeyHeldAsksOneInterstitialAndOpensTheExitDialogOnce) {
  OpenMenu();
  // The key stays down for three seconds, so a handler that acted on each frame it is held would
  // ask for many ads.
  keys->PressKey(engine::Key::Escape);
  engine().RunFor(0.5f);
  EXPECT_FALSE(Active("ExitDialogue")) << "the dialog waits a second for the ad";
  engine().RunFor(2.5f);
  // Released and stepped once, so that the tap below is seen as a new press.
  keys->ReleaseKey(engine::Key::Escape);
  engine().Step();
  EXPECT_TRUE(Active("ExitDialogue"));
  EXPECT_EQ(Count("ad:ShowInterstitial"), 1) << "held on the dialog, the key asks nothing more";

  // A second tap closes the dialog through its NO button, and does not open it again.
  keys->TapKey(engine::Key::Escape);
  // Longer than the one-second wait before the dialog opens, so a wrongly started second opening
  // would be visible by now.
  engine().RunFor(1.5f);
  EXPECT_FALSE(Active("ExitDialogue"));
  EXPECT_EQ(Count("ad:ShowInterstitial"), 1);
  EXPECT_FALSE(engine().quitRequested());
}

TEST_F(MainMenuTest, BackKeyTwiceWithinASecondIsOneRequest) {
  OpenMenu();
  keys->TapKey(engine::Key::Escape);
  engine().RunFor(0.3f);
  // The second tap falls 0.3 seconds into the first one's wait. It must neither ask another ad nor
  // close the dialog when that opens.
  keys->TapKey(engine::Key::Escape);
  engine().RunFor(1.5f);
  EXPECT_TRUE(Active("ExitDialogue"));
  EXPECT_EQ(Count("ad:ShowInterstitial"), 1);
  ASSERT_TRUE(UiInteraction::PressButton("ExitYesButton"));
  EXPECT_EQ(log.back(), "sound:buttonClickSound");
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenuTest, MoreGamesAndRateUsAskAnAdThenOpenTheirPageALittleLater) {
  OpenMenu();
  ASSERT_TRUE(UiInteraction::PressButton("MoreGamesButton"));
  ASSERT_TRUE(UiInteraction::PressButton("RateUsButton"));
  EXPECT_EQ(log, (std::vector<std::string>{"sound:buttonClickSound", "ad:ShowInterstitial",
                                           "sound:buttonClickSound", "ad:ShowInterstitial"}));
  // Both ads have been asked, yet no page is open: the opening is put off, and the two waiting
  // pages must not replace each other.
  EXPECT_TRUE(pages->opened.empty());
  engine().RunFor(0.35f);
  ASSERT_EQ(pages->opened.size(), 2u);
  // Pages come in the order of the presses, More Games first and Rate Us second.
  EXPECT_NE(pages->opened[0].find("developer"), std::string::npos);
  EXPECT_NE(pages->opened[1].find("store"), std::string::npos);
}

TEST_F(MainMenuTest, ReturnPressesPlayAndArrowsReachTheOtherButtons) {
  OpenMenu();
  keys->TapKey(engine::Key::DownArrow);
  // One frame per tap, so the focus moves down and back up as two separate moves before Return
  // presses what has it.
  engine().Step();
  keys->TapKey(engine::Key::UpArrow);
  engine().Step();
  keys->TapKey(engine::Key::Return);
  engine().Step();
  EXPECT_TRUE(Active("LevelSelection")) << "the focus starts on PLAY and comes back to it";
}

TEST_F(MainMenuTest, SettingsChangeVolumesAtOnceAndKeepThem) {
  OpenMenu();
  ASSERT_TRUE(UiInteraction::PressButton("SettingsButton"));
  engine().Step();
  ASSERT_TRUE(Active("SettingsPanel"));
  ASSERT_TRUE(UiInteraction::SetSlider("MusicSlider", 0.1f));
  ASSERT_TRUE(UiInteraction::SetSlider("SoundSlider", 0.25f));
  EXPECT_FLOAT_EQ(Sound().mm->volume(), 0.1f) << "the menu music follows at once";
  // The default of -1 cannot pass for a volume, so these lines fail if a slider stored nothing.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(game::MyPlayerPrefs::musicValue, -1.f), 0.1f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(game::MyPlayerPrefs::fxValue, -1.f), 0.25f);
  ASSERT_TRUE(UiInteraction::PressButton("SettingsBackButton"));
  engine().RunFor(0.5f);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "GamePlay") << "back reloads the menu";
  // After the reload the sound manager must hold the saved volumes, which shows they are read back
  // and not just kept by the sliders.
  EXPECT_FLOAT_EQ(Sound().musicValue, 0.1f);
  EXPECT_FLOAT_EQ(Sound().soundValue, 0.25f);
}

TEST_F(MainMenuTest, AboutUsPagesEachClickThenOpen) {
  OpenMenu();
  ASSERT_TRUE(UiInteraction::PressButton("AboutUsButton"));
  ASSERT_TRUE(UiInteraction::PressButton("FollowUsButton"));
  for (const char* b : {"FacebookButton", "YouTubeButton", "GooglePlusButton", "TwitterButton",
                        "AboutPrivacyButton", "MoreAppsButton"})
    ASSERT_TRUE(UiInteraction::PressButton(b)) << b;
  // About Us, Follow Us and the six buttons in the loop make 8 clicks, but only five pages reach
  // the opener; one of the six opens none there.
  EXPECT_EQ(pages->opened.size(), 5u);
  EXPECT_EQ(Count("sound:buttonClickSound"), 8);
}

}  // namespace
