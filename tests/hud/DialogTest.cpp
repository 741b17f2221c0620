/*
 * Drives the HUD's dialogs, from the objective to the level end, tutorial end and loading cover,
 * and checks what each leaves behind: time scale, stored coins and unlocked levels, GameConstants
 * flags, sounds, ad calls and trace lines. Most tests build a HUD with MakeHud, begin with
 * StartPlay, open a dialog by a direct call and press its buttons by object name. StartPlay leaves
 * an objective line in the trace but no ad calls, so the expected lists begin accordingly.
 * Progress sits in PlayerPrefs and GameConstants, outside the HUD, so starting values are written
 * before MakeHud and failures add up over several HUDs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hud/HudFixture.h"
#include "menus/GameManager.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Progress.h"

namespace hudtest {
namespace {

using engine::PlayerPrefs;
using engine::UiInteraction;
using game::MyPlayerPrefs;

// Ad calls are compared as recorded text, in order, so a changed argument or an extra call fails
// the list.
const std::string kMrec = "ShowMrecView(170, 0, default)";

// Dialog tests also watch the gameplay trace for the dialog lines.
class DialogTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The sink is static and captures this fixture, so it has to be removed in TearDown; otherwise
    // later trace lines would be written to a destroyed vector.
    engine::Trace::SetSink([this](const std::string& line) { trace_.push_back(line); });
  }
  void TearDown() override {
    // Removed before the base teardown, so nothing traced while the HUD goes away reaches trace_.
    engine::Trace::SetSink(nullptr);
    HudTest::TearDown();
  }

  // The names of the dialogs traced so far.
  std::vector<std::string> TracedDialogs() const {
    std::vector<std::string> out;
    for (const auto& line : trace_) {
      // Accepts the event field with or without a space after the colon.
      if (line.find("\"ev\":\"dialog\"") == std::string::npos &&
          line.find("\"ev\": \"dialog\"") == std::string::npos)
        continue;
      // Skips the 7 characters of the quoted key and its colon, so the next quote opens the value.
      // With "name":"pause" the text between that quote and the following one is pause. Every
      // dialog line must therefore carry a name that is a string.
      const auto at = line.find("\"name\":");
      const auto open = line.find('"', at + 7);
      out.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
    return out;
  }

  static void SetUnlocked(int n) { PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, n); }
  static int Unlocked() { return PlayerPrefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0); }
  static int Coins() { return PlayerPrefs::GetInt(MyPlayerPrefs::coins, 0); }
  static int TotalCoins() { return PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0); }

  // The router holding the fighter; its object stays inactive so that it does not route.
  engine::SceneObject& MakeFighter() {
    engine::SceneObject& routerObject = engine::Scene::Create("GameManager");
    routerObject.SetActive(false);
    router = &routerObject.Add<game::GameManager>();
    // Set by hand, so that the router can be found through the instance although its object is
    // inactive.
    game::GameManager::instance = router;
    engine::SceneObject& fighter = engine::Scene::Create("Fighter");
    router->punchingCharacter = fighter;
    return fighter;
  }
  // Null until MakeFighter has run.
  game::GameManager* router = nullptr;

  std::vector<std::string> trace_;
};

// --- Objective dialog ----------------------------------------------------------------------

TEST_F(DialogTest, ObjectiveDialogShowsTheTextWithAdsAndSound) {
  MakeHud(3, kShooting);
  hud().ShowObjectiveDialogue("Stop the heist");
  auto* handler = hud().objectiveDialogue->Get<game::ObjectiveDialogueHandler>();
  EXPECT_TRUE(hud().objectiveDialogue->activeSelf());
  EXPECT_EQ(handler->objectiveText, "Stop the heist");
  EXPECT_EQ(handler->objectiveTextField->text, "Stop the heist");
  EXPECT_TRUE(Playing(sound().dialogueBox));
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{kMrec, "Show(4, default)"}));
  EXPECT_EQ(TracedDialogs(), (std::vector<std::string>{"objective"}));
}

TEST_F(DialogTest, ObjectiveDialogSoundPlaysOnlyTheFirstTime) {
  MakeHud(3, kShooting);
  hud().ShowObjectiveDialogue("one");
  // The sound is stopped and the dialog hidden by hand, so a sound heard after the second call
  // could come only from that call.
  sound().dialogueBox->Stop();
  hud().objectiveDialogue->SetActive(false);
  hud().ShowObjectiveDialogue("two");
  EXPECT_FALSE(Playing(sound().dialogueBox));
}

TEST_F(DialogTest, ObjectiveOkStartsPlay) {
  MakeHud(3, kShooting);
  hud().ShowObjectiveDialogue("go");
  // A slowed time scale is set first, so the check for 1 proves that the button restores it.
  engine::Time::SetTimeScale(0.3f);
  ClearAds();
  ASSERT_TRUE(UiInteraction::PressButton("ObjectiveOkButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(Playing(sound().buttonClickSound));
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"HideMrecView()", "Hide(2)"}));
  ASSERT_EQ(Count("ShowControls"), 1);
  // ShowControls is given the dialog that asked for it, here the objective dialog.
  EXPECT_EQ(shownControlsFrom[0], hud().objectiveDialogue.get());
  EXPECT_FALSE(hud().objectiveDialogue->activeSelf());
  EXPECT_TRUE(hud().commonControls[0]->activeSelf());
  // The filler shrinks as the level time runs down, so a lower value after ten frames means that
  // play has started.
  const float before = Fill(hud().timerFiller);
  Frames(10);
  EXPECT_LT(Fill(hud().timerFiller), before) << "the timer runs";
}

// --- Pause dialog --------------------------------------------------------------------------

TEST_F(DialogTest, PauseFreezesTheLevelBehindTheDialog) {
  MakeHud(3, kShooting);
  StartPlay();
  AllAdsLoaded();
  // Flag and beep are both switched on beforehand, since pausing has to end a warning that is
  // under way.
  GameConstants::isShowingWarning = true;
  sound().PlayWarningBeepSound(true);
  ASSERT_TRUE(UiInteraction::PressButton("PauseButton"));
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{kMrec, "Show(4, default)", "Show(1, default)"}));
  // The scale is tiny but not 0, so game time still creeps. The timer check below holds because 30
  // such frames change the fill by less than the float comparison can see.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.00001f);
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_FALSE(Playing(sound().warningBeep));
  EXPECT_TRUE(hud().isGamePaused());
  EXPECT_TRUE(hud().pauseDialogue->activeSelf());
  EXPECT_TRUE(hud().commonControls[1]->activeSelf()) << "controls stay behind the dialog";
  EXPECT_TRUE(hud().thirdPersonJoystick->Get<engine::Joystick>()->stopMovement);
  EXPECT_EQ(TracedDialogs(), (std::vector<std::string>{"objective", "pause"}));
  const float timer = Fill(hud().timerFiller);
  Frames(30);
  EXPECT_FLOAT_EQ(Fill(hud().timerFiller), timer);
}

TEST_F(DialogTest, ResumeGivesTheLevelBack) {
  MakeHud(3, kShooting);
  StartPlay();
  ASSERT_TRUE(UiInteraction::PressButton("PauseButton"));
  ClearAds();
  ASSERT_TRUE(UiInteraction::PressButton("ResumeButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"HideMrecView()"}));
  EXPECT_FALSE(hud().pauseDialogue->activeSelf());
  EXPECT_FALSE(hud().thirdPersonJoystick->Get<engine::Joystick>()->stopMovement);
  ASSERT_EQ(Count("ShowGameControls"), 1);
  // ShowControls adds to the same list, so the entry for this resume is the last one, not the
  // first.
  EXPECT_EQ(shownControlsFrom.back(), hud().pauseDialogue.get());
  EXPECT_FALSE(hud().isGamePaused());
  EXPECT_TRUE(Playing(sound().gp));
}

struct LeaveCase {
  const char* label;
  const char* button;
  bool playLevel;
  std::vector<std::string> ads;
};

class PauseLeave : public DialogTest, public ::testing::WithParamInterface<LeaveCase> {};

// Home and Restart differ in PlayLevel: false leads to the main menu, true plays the level again.
// Both keep currentLevel at 4, leave TakeToSs false and restore the time scale before the reload.
TEST_P(PauseLeave, SetsTheRouteThenAsksForTheReload) {
  const LeaveCase& c = GetParam();
  MakeHud(4, kShooting);
  StartPlay();
  AllAdsLoaded();
  ASSERT_TRUE(UiInteraction::PressButton("PauseButton"));
  // Drops the calls made by opening the pause dialog, so the list holds only what the button
  // caused.
  ClearAds();
  ASSERT_TRUE(UiInteraction::PressButton(c.button));
  EXPECT_EQ(GameConstants::PlayLevel, c.playLevel);
  EXPECT_FALSE(GameConstants::TakeToSs);
  EXPECT_EQ(GameConstants::currentLevel, 4);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(AdCalls(), c.ads);
  // Both handlers have an OnRestartPressed, so the count goes by the qualified name. Home goes
  // through it as well as Restart.
  EXPECT_EQ(Count("PauseHandler.OnRestartPressed"), 1);
  EXPECT_EQ(Count("LevelEndHandler.OnRestartPressed"), 0);
  EXPECT_TRUE(Playing(sound().buttonClickSound));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseLeave,
                         ::testing::Values(LeaveCase{"HomeOpensTheMainMenu",
                                                     "PauseHomeButton",
                                                     false,
                                                     {"HideMrecView()", "Show(32, default)"}},
                                           LeaveCase{"RestartPlaysTheSameLevel",
                                                     "PauseRestartButton",
                                                     true,
                                                     {"HideMrecView()", "Show(1, default)"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Once the level has failed, a pause request must do nothing. The time scale still being 1 shows
// that play was not frozen behind the fail dialog.
TEST_F(DialogTest, PauseAfterTheLevelEndedIsIgnored) {
  MakeHud(3, kShooting);
  StartPlay();
  hud().ShowLevelFailDialogue();
  hud().ShowPauseDialogue();
  EXPECT_FALSE(hud().pauseDialogue->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// --- Level complete ------------------------------------------------------------------------

struct CompleteCase {
  const char* label;
  int level;
  int unlockedBefore;
  int unlockedAfter;
};

class LevelEndComplete : public DialogTest, public ::testing::WithParamInterface<CompleteCase> {};

// The 50 coins are paid for every completion, replays included, and go to both the balance (120 to
// 170) and the lifetime total (300 to 350). Unlocking is a separate decision.
TEST_P(LevelEndComplete, PaysFiftyAndUnlocksOnlyFromTheFrontier) {
  const CompleteCase& c = GetParam();
  SetUnlocked(c.unlockedBefore);
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, 120);
  PlayerPrefs::SetInt(MyPlayerPrefs::totalCoinsEarned, 300);
  MakeHud(c.level, kShooting);
  StartPlay();
  hud().ShowLevelCompleteDialogue();
  EXPECT_EQ(Unlocked(), c.unlockedAfter);
  EXPECT_EQ(Coins(), 170);
  EXPECT_EQ(TotalCoins(), 350);
  EXPECT_EQ(hud().coinText->text, "170");
}

// A level is unlocked only if the finished one is the newest: 3 of 3 gives 4, while a replay of 2
// leaves 3. Level 10 ends the ordinary run and level 12 lies beyond it, so neither raises the
// count.
INSTANTIATE_TEST_SUITE_P(Levels, LevelEndComplete,
                         ::testing::Values(CompleteCase{"Frontier", 3, 3, 4},
                                           CompleteCase{"Replay", 2, 3, 3},
                                           CompleteCase{"LastOrdinary", 10, 10, 10},
                                           CompleteCase{"Battle", 12, 12, 12}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DialogTest, CompleteDialogEndsPlayAndRewardsOnTime) {
  MakeHud(2, kRescue);
  StartPlay();
  hud().ManagePickUp();
  AllAdsLoaded();
  GameConstants::isShowingWarning = true;
  hud().ShowLevelCompleteDialogue();

  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_TRUE(sound().levelCompleted);
  // Completing sets levelCompleted on the sound manager but not playerDied; failing sets both.
  EXPECT_FALSE(sound().playerDied);
  EXPECT_TRUE(Playing(sound().levelComplete));
  EXPECT_TRUE(hud().levelCompleteDialogue->activeSelf());
  EXPECT_TRUE(hud().isGamePaused());
  EXPECT_FALSE(hud().rescueControls[0]->activeSelf());
  EXPECT_FALSE(hud().commonControls[3]->activeSelf());
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{kMrec, "Show(4, default)"}));
  EXPECT_EQ(TracedDialogs(), (std::vector<std::string>{"objective", "complete"}));

  // The dialog's delayed steps are checked just before and just after they are due. At 0.45 s
  // there are still only the two ad calls made on opening, and at 0.55 s the video has been asked
  // for.
  engine::Engine::Get().RunFor(0.45f);
  EXPECT_EQ(AdCalls().size(), 2u);
  engine::Engine::Get().RunFor(0.1f);
  EXPECT_EQ(AdCalls().back(), "Show(32, default)") << "rewarded video 0.5 s after";

  engine::Engine::Get().RunFor(1.4f);  // 1.95 s
  EXPECT_FALSE(hud().coinField->activeSelf());
  engine::Engine::Get().RunFor(0.1f);  // 2.05 s
  EXPECT_TRUE(hud().coinField->activeSelf());
  // The coin sound comes later than the coin field, between 2.05 s and 2.35 s.
  EXPECT_FALSE(Playing(sound().coinSound));
  engine::Engine::Get().RunFor(0.3f);  // 2.35 s
  EXPECT_TRUE(Playing(sound().coinSound));
}

// The waits count game time. At half speed 2.05 s of real time is 1.025 s, too early for the coin
// field; 2 s more bring it to 2.025 s, just past the 2 s it needs.
TEST_F(DialogTest, CompleteDialogWaitsStretchWithSlowMotion) {
  MakeHud(3, kShooting);
  StartPlay();
  engine::Time::SetTimeScale(0.5f);
  hud().ShowLevelCompleteDialogue();
  engine::Engine::Get().RunFor(2.05f);  // 1.025 s of game time
  EXPECT_FALSE(hud().coinField->activeSelf());
  engine::Engine::Get().RunFor(2.f);
  EXPECT_TRUE(hud().coinField->activeSelf());
}

struct LatchCase {
  const char* label;
  std::function<void(GpUiManager&)> first;
  std::function<void(GpUiManager&)> second;
  bool complete;
  int coins;
  int failCount;
};

class LevelEndLatch : public DialogTest, public ::testing::WithParamInterface<LatchCase> {};

// The first end request closes the level, and a second one changes nothing: no other dialog, no
// second 50 coins and no second count of the failure.
TEST_P(LevelEndLatch, FirstEndRequestWins) {
  const LatchCase& c = GetParam();
  MakeHud(3, kShooting);
  StartPlay();
  c.first(hud());
  c.second(hud());
  EXPECT_EQ(GameConstants::levelComplete, c.complete);
  EXPECT_EQ(GameConstants::levelFailed, !c.complete);
  EXPECT_EQ(Coins(), c.coins);
  EXPECT_EQ(GameConstants::levelFailCount, c.failCount);
  EXPECT_EQ(hud().levelCompleteDialogue->activeSelf(), c.complete);
  EXPECT_EQ(hud().levelFailDialogue->activeSelf(), !c.complete);
}

const auto kComplete = [](GpUiManager& h) { h.ShowLevelCompleteDialogue(); };
const auto kFail = [](GpUiManager& h) { h.ShowLevelFailDialogue(); };
const auto kTutorial = [](GpUiManager& h) { h.TutuorialEnd(); };

// The tutorial end is included because it also completes the level and pays coins, so after a
// failure it has to be held back in the same way.
INSTANTIATE_TEST_SUITE_P(
    Requests, LevelEndLatch,
    ::testing::Values(LatchCase{"CompleteThenFail", kComplete, kFail, true, 50, 0},
                      LatchCase{"FailThenComplete", kFail, kComplete, false, 0, 1},
                      LatchCase{"CompleteTwice", kComplete, kComplete, true, 50, 0},
                      LatchCase{"FailTwice", kFail, kFail, false, 0, 1},
                      LatchCase{"FailThenTutorialEnd", kFail, kTutorial, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// --- Level failed --------------------------------------------------------------------------

TEST_F(DialogTest, FailDialogEndsPlayAndAsksForTheVideoAd) {
  MakeHud(3, kShooting);
  StartPlay();
  AllAdsLoaded();
  hud().ShowLevelFailDialogue();
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_TRUE(sound().playerDied);
  // Failing also raises levelCompleted, which makes the sound manager ignore minigun requests;
  // playerDied silences enemy fire.
  EXPECT_TRUE(sound().levelCompleted);
  EXPECT_TRUE(Playing(sound().levelFail));
  EXPECT_TRUE(hud().levelFailDialogue->activeSelf());
  EXPECT_FALSE(hud().commonControls[1]->activeSelf());
  EXPECT_EQ(Count("StopRobotFlying"), 1);
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{kMrec, "Show(4, default)"}));
  // Just past the half-second wait before the video is asked for.
  engine::Engine::Get().RunFor(0.55f);
  EXPECT_EQ(AdCalls().back(), "Show(32, default)");
  EXPECT_EQ(TracedDialogs(), (std::vector<std::string>{"objective", "fail"}));
}

struct OfferCase {
  const char* label;
  int level;
  int unlocked;
  std::vector<bool> offers;  // one per failure of the run
};

class LevelEndVideoOffer : public DialogTest, public ::testing::WithParamInterface<OfferCase> {};

// Each round builds a new HUD, but levelFailCount lives outside it and keeps rising, which is how
// the second HUD knows that it shows a second failure.
TEST_P(LevelEndVideoOffer, ComesOnEverySecondFailure) {
  const OfferCase& c = GetParam();
  SetUnlocked(c.unlocked);
  std::vector<bool> offered;
  for (std::size_t i = 0; i < c.offers.size(); ++i) {
    MakeHud(c.level, kShooting);
    StartPlay();
    hud().ShowLevelFailDialogue();
    offered.push_back(hud().watchVideoToUnlock->activeSelf());
  }
  EXPECT_EQ(offered, c.offers);
  EXPECT_EQ(GameConstants::levelFailCount, static_cast<int>(c.offers.size()));
}

// The offer needs an even fail count, the newest unlocked level and a further level to unlock.
// Level 4 of 4 therefore gets it on failures 2 and 4, level 3 of 4 never, and level 10 never,
// though the failures are counted in all three runs.
INSTANTIATE_TEST_SUITE_P(
    Runs, LevelEndVideoOffer,
    ::testing::Values(OfferCase{"NewestUnlocked", 4, 4, {false, true, false, true}},
                      OfferCase{"OlderLevel", 3, 4, {false, false, false, false}},
                      OfferCase{"LastOrdinaryLevel", 10, 10, {false, false}}),
    [](const auto& info) { return std::string(info.param.label); });

// WATCH asks the SDK for a rewarded video; only one closed after running to its end unlocks.
struct WatchCase {
  const char* label;
  // When false, the two callback columns below are not read, as no video runs.
  bool loaded;
  bool finishedCallback;  // the SDK's reward callback came
  bool closedFinished;    // the close callback's finished flag
  bool unlocks;
  // Null where the video unlocks: play moves on and no message is checked.
  const char* says;       // the offer line afterwards
};

// Lets gtest print the label of a failing case where it would otherwise dump the bytes of the
// struct.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.label; }

class WatchVideoTest : public DialogTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchVideoTest, UnlocksOnlyAVideoWatchedToItsEnd) {
  const WatchCase& c = GetParam();
  SetUnlocked(4);
  // One earlier failure is set, so the failure in this test is the second and brings the offer.
  GameConstants::levelFailCount = 1;
  MakeHud(4, kShooting);
  StartPlay();
  hud().ShowLevelFailDialogue();
  ASSERT_TRUE(hud().watchVideoToUnlock->activeSelf());
  if (c.loaded) AllAdsLoaded();
  ClearAds();
  ASSERT_TRUE(UiInteraction::PressButton("WatchVideoButton"));
  EXPECT_EQ(Unlocked(), 4) << "nothing before the video";
  EXPECT_EQ(Count("OnNextPressed"), 0);
  engine::Text& line = *engine::Scene::Find("OfferText")->Get<engine::Text>();
  if (c.loaded) {
    // The press itself only shows the video and changes the text. What happens to the level is
    // decided by the SDK callbacks sent next.
    EXPECT_EQ(sdk().CallsOf("Show"), std::vector<std::string>{"Show(32, default)"});
    EXPECT_EQ(line.text, game::LevelEndHandler::kPlayingText);
    if (c.finishedCallback) sdk().listener().onRewardedVideoFinished(1.0, "coins");
    sdk().listener().onRewardedVideoClosed(c.closedFinished);
  } else {
    EXPECT_EQ(line.text, game::LevelEndHandler::kLoadingText);
    // With nothing loaded the handler waits for a video. Running half a second past that wait
    // makes it give up without having shown one.
    engine().RunFor(game::LevelEndHandler::kVideoWaitSeconds + 0.5f);
    EXPECT_TRUE(sdk().CallsOf("Show").empty());
  }
  // A full view unlocks level 5, makes it the current level and moves on through OnNextPressed,
  // once. In the other two cases all three stay as they were.
  EXPECT_EQ(Unlocked(), c.unlocks ? 5 : 4);
  EXPECT_EQ(Count("OnNextPressed"), c.unlocks ? 1 : 0);
  EXPECT_EQ(GameConstants::currentLevel, c.unlocks ? 5 : 4);
  if (c.says) {
    EXPECT_EQ(line.text, c.says);
    // The message replaces the offer only for a while; afterwards the text returns and the button
    // can be pressed for another try.
    engine().RunFor(game::LevelEndHandler::kMessageSeconds + 0.5f);
    EXPECT_EQ(line.text, "Watch a video to unlock the next level") << "the offer stands again";
    EXPECT_TRUE(engine::Scene::Find("WatchVideoButton")->Get<engine::Button>()->interactable);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Videos, WatchVideoTest,
    ::testing::Values(WatchCase{"WatchedToTheEnd", true, true, true, true, nullptr},
                      WatchCase{"ClosedEarly", true, false, false, false,
                                game::LevelEndHandler::kClosedEarlyText},
                      WatchCase{"NoneLoaded", false, false, false, false,
                                game::LevelEndHandler::kNoVideoText}),
    [](const auto& info) { return std::string(info.param.label); });

// --- Level-end buttons ---------------------------------------------------------------------

struct NextCase {
  int level;
  int next;
};

class LevelEndNext : public DialogTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(LevelEndNext, GoesToTheLevelSelectionWithTheNextLevel) {
  const NextCase& c = GetParam();
  MakeHud(c.level, kShooting);
  StartPlay();
  hud().ShowLevelCompleteDialogue();
  AllAdsLoaded();
  ClearAds();
  // Made after the dialog is open and just before the press, since Next is expected to destroy the
  // fighter held by the router.
  engine::SceneObject& fighter = MakeFighter();
  engine::Time::SetTimeScale(0.3f);
  ASSERT_TRUE(UiInteraction::PressButton("NextButton"));
  EXPECT_EQ(GameConstants::currentLevel, c.next);
  EXPECT_TRUE(GameConstants::PlayLevel);
  EXPECT_TRUE(GameConstants::TakeToSs);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"HideMrecView()", "Show(1, default)"}));
  EXPECT_EQ(Count("OnNextPressed"), 1);
  // The reference is taken after the press and turns false once the object is gone, which is
  // checked a frame later.
  engine::Ref<engine::SceneObject> fighterRef = fighter;
  Frames(1);
  EXPECT_FALSE(fighterRef) << "the fighter is destroyed";
}

// Level 10 stays at 10, while 12 moves on to 13, although finishing 12 does not raise the stored
// unlock count.
INSTANTIATE_TEST_SUITE_P(Levels, LevelEndNext,
                         ::testing::Values(NextCase{4, 5}, NextCase{10, 10}, NextCase{12, 13}));

struct EndLeaveCase {
  const char* label;
  const char* button;
  bool playLevel;
  bool fighterKept;
};

class LevelEndLeave : public DialogTest, public ::testing::WithParamInterface<EndLeaveCase> {};

// Both buttons clear the router's reference to the fighter, but only Home destroys the object;
// Restart leaves it in the scene. The frame before the checks gives a destruction time to take
// effect in either case.
TEST_P(LevelEndLeave, RoutesAndAsksForTheVideoAd) {
  const EndLeaveCase& c = GetParam();
  MakeHud(6, kShooting);
  StartPlay();
  hud().ShowLevelFailDialogue();
  AllAdsLoaded();
  ClearAds();
  // Holds the fighter by reference, so the test can ask afterwards whether it still exists.
  engine::Ref<engine::SceneObject> fighter = MakeFighter();
  ASSERT_TRUE(UiInteraction::PressButton(c.button));
  EXPECT_EQ(GameConstants::PlayLevel, c.playLevel);
  EXPECT_FALSE(GameConstants::TakeToSs);
  EXPECT_EQ(GameConstants::currentLevel, 6);
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"HideMrecView()", "Show(32, default)"}));
  EXPECT_EQ(Count("LevelEndHandler.OnRestartPressed"), 1);
  EXPECT_EQ(Count("PauseHandler.OnRestartPressed"), 0);
  Frames(1);
  EXPECT_EQ(static_cast<bool>(fighter), c.fighterKept);
  EXPECT_FALSE(router->punchingCharacter) << "the router forgets the fighter either way";
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelEndLeave,
                         ::testing::Values(EndLeaveCase{"Home", "LevelEndHomeButton", false, false},
                                           EndLeaveCase{"Restart", "LevelEndRestartButton", true,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- Tutorial end, loading cover ----------------------------------------------------------

TEST_F(DialogTest, TutorialEndPaysAndUnlocksWithoutTheCapAndWithoutAds) {
  // Level 10 with 10 unlocked is the case where the ordinary complete dialog stays at 10; the
  // tutorial end goes on to 11.
  SetUnlocked(10);
  MakeHud(10, kShooting);
  StartPlay();
  hud().TutuorialEnd();
  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_EQ(Unlocked(), 11);
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(TotalCoins(), 50);
  EXPECT_EQ(hud().coinText2->text, "50");
  EXPECT_TRUE(hud().tutorialEndDialogue->activeSelf());
  EXPECT_FALSE(Playing(sound().gp));
  EXPECT_TRUE(sound().levelCompleted);
  EXPECT_TRUE(Playing(sound().levelComplete));
  EXPECT_TRUE(hud().commonControls[1]->activeSelf()) << "the controls stay";
  EXPECT_EQ(TracedDialogs(), (std::vector<std::string>{"objective", "tutorialEnd"}));
  engine::Engine::Get().RunFor(2.1f);
  // The tutorial end has its own coin field and text, so the pair of the complete dialog has to
  // stay hidden.
  EXPECT_TRUE(hud().coinField2->activeSelf());
  EXPECT_FALSE(hud().coinField->activeSelf());
  // Checked after 2.1 s, so that a video asked for half a second after the end, as in the other
  // end dialogs, would be caught too.
  EXPECT_TRUE(AdCalls().empty());
}

TEST_F(DialogTest, LoadingCoverStopsTheMusicAndShowsAds) {
  MakeHud(3, kShooting);
  StartPlay();
  hud().ShowLoading();
  EXPECT_TRUE(hud().dummyLoading->activeSelf());
  EXPECT_FALSE(Playing(sound().gp));
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{kMrec, "Show(4, default)"}));
  EXPECT_EQ(TracedDialogs().back(), "loading");
}

TEST_F(DialogTest, DialogsStillWorkWithoutSoundOrAds) {
  SetUnlocked(3);
  MakeHud(3, kShooting);
  StartPlay();
  // Both are removed only after play has begun, so the dialog meets managers that have vanished.
  // Coins, the unlock and the Next button must not depend on them.
  engine::Scene::Destroy(sound().gameObject());
  engine::Scene::Destroy(*engine::Scene::Find("Ads_Manager"));
  Frames(1);
  hud().ShowLevelCompleteDialogue();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Unlocked(), 4);
  EXPECT_TRUE(hud().levelCompleteDialogue->activeSelf());
  ASSERT_TRUE(UiInteraction::PressButton("NextButton"));
  EXPECT_EQ(Count("OnNextPressed"), 1);
}

}  // namespace
}  // namespace hudtest
