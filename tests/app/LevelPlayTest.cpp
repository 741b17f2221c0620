// Whole levels of the shipped test district, played headless through the real game scene with
// scripted presses, and watched from outside through the gameplay trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "app/TraceFile.h"
#include "hero/HeroControllerExtension.h"
#include "hud/GpUiManager.h"
#include "hud/LevelEndHandler.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/melee/MeleeFighter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

using engine::PlayerPrefs;
using engine::Scene;
using game::GameConstants;
using game::MyPlayerPrefs;

namespace {

// These numbers select the level to start and also serve in sums: winning level 1 is expected to
// leave kShootingLevel + 1 = 2 levels unlocked.
constexpr int kShootingLevel = 1;
constexpr int kRescueLevel = 2;
constexpr int kFightingLevel = 3;

// Gives each test scripted input, registered scenes and an open gameplay trace. Tests act through
// named buttons, keys or scene objects, then judge the outcome mostly by searching the trace's
// text, and otherwise by saved preferences and the state in GameConstants.
class LevelPlayTest : public testsupport::GameTest {
 protected:
  // The base fixture comes first. The trace is opened before a test starts its level, so that the
  // level's earliest events are in it too.
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    // The process id in the name keeps test processes running side by side from writing to one
    // another's trace.
    tracePath_ = std::filesystem::temp_directory_path() /
                 ("skyguard-trace-" + std::to_string(::getpid()) + ".jsonl");
    // Open reports failure as text, so an empty string means the file is ready.
    ASSERT_EQ(trace_.Open(tracePath_.string()), "");
    game::RegisterScenes();
  }
  // Undoes SetUp in reverse: the trace is closed before its file is removed, and the base fixture
  // is torn down last.
  void TearDown() override {
    trace_.Close();
    std::filesystem::remove(tracePath_);
    GameTest::TearDown();
  }

  // The failed dialog's line saying why.
  static std::string FailReason() {
    // A missing object or text component yields a readable placeholder, so a failed comparison
    // says that no reason was shown instead of crashing on a null pointer.
    engine::SceneObject* o = Scene::Find("FailReasonText");
    auto* t = o ? o->Get<engine::Text>() : nullptr;
    return t ? t->text : "<no reason shown>";
  }

  // True if the object exists, has a Button, and that button is interactable, active and enabled.
  // A missing object is simply false, which lets callers poll for dialogs that have not opened
  // yet. It does not tell whether something else covers the button.
  static bool Pressable(const char* name) {
    engine::SceneObject* o = Scene::Find(name);
    auto* b = o ? o->Get<engine::Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
  }
  // Returns false if the button is still not pressable when the time is up, so callers assert on
  // the result before pressing.
  bool RunUntilPressable(const char* name, float seconds) {
    return engine().RunUntil([name] { return Pressable(name); }, seconds);
  }
  // Opening scene, objective dialog, OK: the controls are up and the timer runs.
  void PlayOpening() {
    // ASSERT macros need a function returning void, and a failure here leaves this helper rather
    // than the calling test.
    ASSERT_TRUE(RunUntilPressable("ObjectiveOkButton", 20.f)) << "no objective dialog";
    ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
    engine().Step();
  }

  // Reads the file afresh on each call while trace_ may still have it open, so the result is what
  // has been written up to now and grows between calls.
  std::vector<std::string> TraceLines() const {
    std::ifstream in(tracePath_);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // Counts lines, not occurrences: a line holding the fragment twice adds one. Fragments are
  // matched as raw text, so their quotes, key order and lack of spaces must be those of the trace.
  int TraceCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : TraceLines()) n += l.find(fragment) != std::string::npos;
    return n;
  }
  // Game time of the first trace line holding fragment, or -1.
  double TraceTime(const std::string& fragment) const {
    // The time is expected to start at the sixth character, and stod stops at the first character
    // that cannot belong to the number: a line opening with {"t":12.5, gives 12.5.
    for (const auto& l : TraceLines())
      if (l.find(fragment) != std::string::npos) return std::stod(l.substr(5));
    // Negative, so that a test can tell a missing event from a real time before it subtracts.
    return -1;
  }
  static std::string KillText() {
    return game::GpUiManager::instance.Require().criminalCount->text;
  }

  std::filesystem::path tracePath_;
  app::TraceFile trace_;
};

TEST_F(LevelPlayTest, ShootingLevelIsWonWithHomingRockets) {
  StartLevel(kShootingLevel);
  PlayOpening();
  // A player keeps pressing the rocket button whenever it is ready again.
  auto complete = [this] { return TraceCount("\"ev\":\"dialog\",\"name\":\"complete\"") > 0; };
  // At most 200 rounds of half a second, so a level that cannot be won gives up after 100 seconds
  // instead of hanging. The button is checked in each round because it is not pressable while it
  // recharges.
  for (int i = 0; i < 200 && !complete(); ++i) {
    if (Pressable("RocketButton")) engine::UiInteraction::PressButton("RocketButton");
    engine().RunFor(0.5f);
  }
  // The loop also ends when its rounds run out, so completion has to be asserted separately.
  ASSERT_TRUE(complete()) << "the level was never completed";
  EXPECT_EQ(KillText(), "3/3");
  const double slow = TraceTime("\"ev\":\"timescale\",\"value\":0.3");
  const double dialog = TraceTime("\"name\":\"complete\"");
  // TraceTime gives -1 if the slow motion never began, which would make the difference below
  // meaningless.
  ASSERT_GT(slow, 0);
  // The dialog is due 1.3 seconds after time slows to 0.3, with 0.05 seconds of slack either way.
  EXPECT_NEAR(dialog - slow, 1.3, 0.05);
  // The balance and the running total both start from nothing here, so one reward of 50 shows in
  // both.
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 50);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned), 50);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::LevelsUnlocked), kShootingLevel + 1);
  EXPECT_TRUE(GameConstants::levelComplete);

  // Next goes back to the level selection with the next level chosen.
  ASSERT_TRUE(RunUntilPressable("NextButton", 10.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("NextButton"));
  engine().RunFor(1.f);
  EXPECT_EQ(GameConstants::currentLevel, kShootingLevel + 1);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "GamePlay");
  EXPECT_TRUE(Scene::Find("LoadingAdsPanel")) << "the loading-ads cover comes first";
  // Together with the second above, the selection has seven seconds to replace the cover.
  engine().RunFor(6.f);
  EXPECT_TRUE(Scene::Find("LevelSelection"));
}

TEST_F(LevelPlayTest, DestroyedRobotLeavesAWreckAndFailsSixSecondsLater) {
  StartLevel(kShootingLevel);
  PlayOpening();
  // Far more damage than the robot can take, so a single hit destroys it and no fight has to be
  // played.
  engine::NPCAttack::ConsumePlayerHealth.Raise(1000.f);
  engine().Step();
  EXPECT_EQ(Scene::Find("Robot"), nullptr) << "the robot should be replaced by its wreck";
  // Taken one step after the hit, which the 0.1 second tolerance below allows for.
  const double died = engine::Time::time();
  ASSERT_TRUE(engine().RunUntil([this] { return TraceCount("\"name\":\"fail\"") > 0; }, 10.f));
  EXPECT_NEAR(TraceTime("\"name\":\"fail\"") - died, 6.0, 0.1);
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_EQ(FailReason(), "Your robot was destroyed.");
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 0);
}

TEST_F(LevelPlayTest, RunningOutOfTimeFailsTheLevel) {
  StartLevel(kShootingLevel);
  PlayOpening();
  // Nobody plays, and the limit is generous because the whole level clock must run down.
  ASSERT_TRUE(engine().RunUntil([this] { return TraceCount("\"name\":\"fail\"") > 0; }, 400.f));
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_EQ(GameConstants::levelFailCount, 1);
  // Losing the robot also fails a level, so the reason is what proves that the clock ended this
  // one.
  EXPECT_EQ(FailReason(), "Time is up!");
}

TEST_F(LevelPlayTest, RescuedPersonIsCarriedToTheDestination) {
  StartLevel(kRescueLevel);
  PlayOpening();
  engine::SceneObject* robot = Scene::Find("Robot");
  ASSERT_TRUE(robot);
  engine::SceneObject* pick = Scene::Find("PickingPosition");
  ASSERT_TRUE(pick);
  // The player walks up to the waiting person...
  robot->transform().SetPosition(pick->transform().position());
  ASSERT_TRUE(RunUntilPressable("PickUpButton", 5.f)) << "no pick-up offered at the person";
  ASSERT_TRUE(engine::UiInteraction::PressButton("PickUpButton"));
  // The robot may not be moved on until the pick-up is in the trace: the next part is about
  // arriving with the person, not merely arriving.
  ASSERT_TRUE(engine().RunUntil([this] { return TraceCount("HasPickedUpPerson") > 0; }, 10.f));
  // ...and carries them to the hospital marker.
  engine::SceneObject* destination = Scene::Find("Destination");
  ASSERT_TRUE(destination);
  robot->transform().SetPosition(destination->transform().position());
  ASSERT_TRUE(engine().RunUntil([this] { return TraceCount("\"name\":\"complete\"") > 0; }, 10.f));
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 50);
}

// W goes down once and is never released. The same held key must therefore be stopped at the
// person and then, after the pick-up, bring the robot to the destination without further input.
TEST_F(LevelPlayTest, KeyboardWalkStopsAtThePersonUntilTheyArePickedUp) {
  StartLevel(kRescueLevel);
  PlayOpening();
  auto& keys = engine::Input::UseScripted();
  keys.PressKey(engine::Key::W);  // through the window's own key mapping
  ASSERT_TRUE(engine().RunUntil([this] { return TraceCount("OnPickingPosition") > 0; }, 30.f));
  // Long enough for a robot that was not held back to walk on, with the key still down.
  engine().RunFor(15.f);
  EXPECT_EQ(TraceCount("\"name\":\"complete\""), 0) << "walked off without the person";
  ASSERT_TRUE(RunUntilPressable("PickUpButton", 2.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("PickUpButton"));
  EXPECT_TRUE(engine().RunUntil([this] { return TraceCount("\"name\":\"complete\"") > 0; }, 40.f))
      << "carried to the destination once picked up";
}

TEST_F(LevelPlayTest, FightingLevelIsWonByPunchingAndLostByStandingStill) {
  StartLevel(kFightingLevel);
  PlayOpening();
  // Returns a count, not a flag: zero means the fight is still going, and either outcome makes it
  // non-zero.
  auto ended = [this] {
    return TraceCount("\"name\":\"complete\"") + TraceCount("\"name\":\"fail\"");
  };
  // Up to 600 rounds of 0.1 seconds, so the fight gets 60 seconds. The loop also stops on a
  // defeat, which is why the win is counted afterwards.
  for (int i = 0; i < 600 && !ended(); ++i) {
    if (Pressable("PunchButton")) engine::UiInteraction::PressButton("PunchButton");
    engine().RunFor(0.1f);
  }
  EXPECT_EQ(TraceCount("\"name\":\"complete\""), 1) << "punching back should win";

  // The second fight needs a fresh start, so the steps of SetUp are repeated after the engine and
  // the game's static state are reset. The reopened trace must not keep the first fight's lines:
  // its old "complete" would satisfy the wait below at once.
  trace_.Close();
  engine().ResetForTests();
  GameConstants::ResetToInitial();
  engine::Input::UseScripted();
  ASSERT_EQ(trace_.Open(tracePath_.string()), "");
  game::RegisterScenes();
  StartLevel(kFightingLevel);
  PlayOpening();
  ASSERT_TRUE(engine().RunUntil([&] { return ended() > 0; }, 120.f));
  EXPECT_EQ(TraceCount("\"name\":\"fail\""), 1) << "an idle fighter should lose";
  EXPECT_EQ(FailReason(), "Your fighter was knocked out.");
}

TEST_F(LevelPlayTest, FighterHealthBarShowsTheFightersHealth) {
  StartLevel(kFightingLevel);
  PlayOpening();
  engine::SceneObject* fill = Scene::Find("FighterHealthBarFill");
  ASSERT_TRUE(fill) << "a fighting level shows no health for the fighter";
  EXPECT_FLOAT_EQ(fill->Get<engine::Image>()->fillAmount(), 1.f);
  auto* fighter = Scene::Find("Bat3rdPerson Instance")->Get<engine::MeleeFighter>();
  // A quarter of the maximum leaves 1 - 0.25 = 0.75 of the bar. No step is run in between, so the
  // bar has to follow the damage immediately.
  ASSERT_TRUE(fighter->ApplyDamage(fighter->maxHealth * 0.25f));
  EXPECT_FLOAT_EQ(fill->Get<engine::Image>()->fillAmount(), 0.75f);
}

TEST_F(LevelPlayTest, PauseResumeRestartAndHomeRouteAsTheirButtonsSay) {
  StartLevel(kShootingLevel);
  PlayOpening();
  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseButton"));
  // Pausing slows time to a hundred-thousandth rather than to zero, hence a near comparison.
  // Resuming must restore exactly 1.
  EXPECT_NEAR(engine::Time::timeScale(), 0.00001f, 1e-7);
  ASSERT_TRUE(RunUntilPressable("ResumeButton", 2.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("ResumeButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);

  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseButton"));
  ASSERT_TRUE(RunUntilPressable("PauseRestartButton", 2.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseRestartButton"));
  engine().RunFor(1.f);
  EXPECT_TRUE(Scene::Find("LevelHandler")) << "restart plays the same level again";
  EXPECT_EQ(GameConstants::currentLevel, kShootingLevel);

  // The restarted level begins with its opening again, so the objective has to be confirmed before
  // the pause button is used.
  PlayOpening();
  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseButton"));
  ASSERT_TRUE(RunUntilPressable("PauseHomeButton", 2.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseHomeButton"));
  engine().RunFor(1.f);
  EXPECT_TRUE(Scene::Find("MainMenu")) << "home leads to the main menu";
  EXPECT_FALSE(Scene::Find("LevelHandler"));
  // Home was chosen while paused, and a time scale left near zero would all but freeze the menu.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// The failure count has to survive from one StartLevel to the next within a test: the first
// failure brings no offer, the second does.
TEST_F(LevelPlayTest, UnlockVideoIsOfferedOnEverySecondFailure) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    StartLevel(kShootingLevel);
    PlayOpening();
    engine::NPCAttack::ConsumePlayerHealth.Raise(1000.f);
    ASSERT_TRUE(
        engine().RunUntil([] { return Scene::Find("LevelFailDialogue") != nullptr; }, 10.f));
    // Gives an offer time to appear, so that its absence on the first attempt means none was made
    // rather than none yet.
    engine().RunFor(0.5f);
    const bool offered = Scene::Find("WatchVideoToUnlock") != nullptr;
    EXPECT_EQ(offered, attempt == 2) << "attempt " << attempt;
  }
}

// The unlock offer through the house-ads SDK a player sees: WATCH waits for a video still
// loading, one closed early unlocks nothing, one watched to its end unlocks and moves on.
TEST_F(LevelPlayTest, WatchUnlocksOnlyAfterTheVideoPlayedToItsEnd) {
  // The test needs to see and close the ad on screen, which the simulated SDK allows. The cast
  // gives null for any other SDK and the test stops there.
  auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(game::AdManager::Sdk().get());
  ASSERT_TRUE(sdk);
  GameConstants::levelFailCount = 1;  // this failure is the run's second
  StartLevel(kShootingLevel);
  PlayOpening();
  engine::NPCAttack::ConsumePlayerHealth.Raise(1000.f);
  ASSERT_TRUE(RunUntilPressable("WatchVideoButton", 10.f));
  const auto overlay = [sdk] { return sdk->visible().overlay.kind; };
  // Looks the text up anew on each call and needs the fail dialog to be open, as it does not check
  // for a missing object.
  const auto offerLine = [] { return Scene::Find("OfferText")->Get<engine::Text>()->text; };
  // The dialog's own video comes first; the player closes it at once.
  ASSERT_TRUE(engine().RunUntil([&] { return overlay() != 0; }, 2.f));
  // Cleared first, so that the rewarded video awaited below is the one WATCH asked for.
  sdk->CloseOverlay();
  engine().Step();

  ASSERT_TRUE(engine::UiInteraction::PressButton("WatchVideoButton"));
  // Read straight after the press without a step, so the text must change within the press itself.
  EXPECT_EQ(offerLine(), game::LevelEndHandler::kLoadingText) << "the next video is loading";
  ASSERT_TRUE(engine().RunUntil([&] { return overlay() == engine::AdKind::kRewardedVideo; }, 3.f));
  EXPECT_EQ(offerLine(), game::LevelEndHandler::kPlayingText);
  engine().RunFor(1.f);
  sdk->CloseOverlay();  // closed early
  engine().RunFor(0.2f);
  // Still 1 after a video closed at about one second: starting to watch earns nothing.
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::LevelsUnlocked), kShootingLevel);
  EXPECT_TRUE(Scene::Find("LevelFailDialogue"));
  EXPECT_EQ(offerLine(), game::LevelEndHandler::kClosedEarlyText);

  // Closing early must make the button usable again, or the player could not try a second time.
  ASSERT_TRUE(RunUntilPressable("WatchVideoButton", 5.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("WatchVideoButton"));
  ASSERT_TRUE(engine().RunUntil([&] { return overlay() == engine::AdKind::kRewardedVideo; }, 3.f));
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::LevelsUnlocked), kShootingLevel) << "not yet";
  // Next's interstitial may follow it straight away.
  ASSERT_TRUE(
      engine().RunUntil([&] { return overlay() != engine::AdKind::kRewardedVideo; }, 6.f));
  // The unlock and the scene change get a moment to follow the end of the video.
  engine().RunFor(0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::LevelsUnlocked), kShootingLevel + 1);
  EXPECT_EQ(GameConstants::currentLevel, kShootingLevel + 1);
  EXPECT_FALSE(Scene::Find("LevelFailDialogue")) << "on to the level selection";
}

TEST_F(LevelPlayTest, RaisedShieldTakesTenEnemyShotsThenHealthIsHitAgain) {
  StartLevel(kShootingLevel);
  PlayOpening();
  ASSERT_TRUE(RunUntilPressable("ShieldButton", 2.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("ShieldButton"));
  ASSERT_TRUE(GameConstants::shield_check);
  engine::SceneObject* robot = Scene::Find("Robot");
  ASSERT_TRUE(robot);
  auto& vitals = *robot->Get<game::HeroControllerExtension>();
  // An enemy of the level, moved in front of the robot, fires straight at it.
  engine::SceneObject* enemy = Scene::FindWithTag("Enemy");
  ASSERT_TRUE(enemy);
  // The shooter's own AI is switched off as well. Its shots come from direct calls to FireAlong,
  // so the count of ten is exact.
  for (engine::SceneObject* e : Scene::FindAllWithTag("Enemy"))  // only the test's shots count
    e->Get<engine::EnemyAI>()->SetEnabled(false);
  // Aims one unit above the robot's origin. The muzzle is raised by the same unit and the enemy
  // stands 6 units away along z, so the shot runs level along (0, 0, -6).
  const glm::vec3 target = robot->transform().position() + glm::vec3(0.f, 1.f, 0.f);
  enemy->transform().SetPosition(robot->transform().position() + glm::vec3(0.f, 0.f, 6.f));
  engine().Step();
  auto* gun = enemy->Get<engine::NPCAttack>();
  ASSERT_TRUE(gun);
  auto shoot = [&] {
    const glm::vec3 muzzle = enemy->transform().position() + glm::vec3(0.f, 1.f, 0.f);
    return gun->FireAlong(target - muzzle);
  };
  // Shots 1 to 10 are absorbed and leave health full; the eleventh, below, is the first to reach
  // it.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(shoot().absorbed) << "shot " << i + 1;
  EXPECT_FALSE(GameConstants::shield_check) << "ten hits empty the shield";
  EXPECT_FLOAT_EQ(vitals.healthLeft, vitals.totalHealth);
  EXPECT_TRUE(shoot().raised);
  EXPECT_LT(vitals.healthLeft, vitals.totalHealth);
}

TEST_F(LevelPlayTest, DesktopKeysWorkTheOnScreenControls) {
  StartLevel(kShootingLevel);
  // The opening is not played through PlayOpening because that presses OK by itself, and here the
  // Return key has to do it.
  ASSERT_TRUE(RunUntilPressable("ObjectiveOkButton", 20.f));
  auto& keys = engine::Input::UseScripted();
  // Runs two steps after the key, so a check right after a tap sees its effect.
  auto tap = [&](engine::Key k) {
    keys.TapKey(k);
    engine().Step();
    engine().Step();
  };
  tap(engine::Key::Return);
  EXPECT_FALSE(Pressable("ObjectiveOkButton")) << "Return reads the objective";
  tap(engine::Key::F);
  EXPECT_EQ(TraceCount("\"name\":\"OnFlyPressed\""), 1);
  tap(engine::Key::R);
  EXPECT_EQ(TraceCount("\"name\":\"OnRocketFirePressed\""), 1);
  keys.PressKey(engine::Key::C);
  engine().RunFor(0.2f);
  keys.ReleaseKey(engine::Key::C);
  engine().RunFor(0.2f);
  // Holding C for 0.2 seconds must give one event for the press and one for the release, with no
  // repeats in between.
  EXPECT_EQ(TraceCount("\"name\":\"OnFirePressed\",\"args\":[true]"), 1);
  EXPECT_EQ(TraceCount("\"name\":\"OnFirePressed\",\"args\":[false]"), 1);
  tap(engine::Key::Escape);
  EXPECT_EQ(TraceCount("\"name\":\"pause\""), 1) << "Escape pauses";
  engine().RunFor(0.5f);
  tap(engine::Key::Escape);
  EXPECT_EQ(engine::Time::timeScale(), 1.f) << "and resumes";
}

}  // namespace

namespace {

TEST_F(LevelPlayTest, WhilePausedKeysReachOnlyThePauseDialogAndASecondPauseChangesNothing) {
  std::vector<std::string> ads;
  // The observer writes into the local vector by reference, so it is removed at the end of the
  // test before the vector goes away.
  game::AdManager::SetTraceObserver([&ads](const std::string& op) { ads.push_back(op); });
  StartLevel(kShootingLevel);
  ASSERT_TRUE(RunUntilPressable("ObjectiveOkButton", 20.f));
  auto& keys = engine::Input::UseScripted();
  auto tap = [&](engine::Key k) {
    keys.TapKey(k);
    engine().Step();
    engine().Step();
  };
  tap(engine::Key::Return);
  tap(engine::Key::Escape);
  ASSERT_EQ(TraceCount("\"name\":\"pause\""), 1);
  // F and R are the keys that fly and fire a rocket during play, so they would leave events in the
  // trace if they got past the dialog.
  for (engine::Key k : {engine::Key::F, engine::Key::R, engine::Key::T, engine::Key::B}) tap(k);
  keys.PressKey(engine::Key::C);
  engine().RunFor(0.2f);
  keys.ReleaseKey(engine::Key::C);
  engine().Step();
  EXPECT_EQ(TraceCount("\"name\":\"OnFlyPressed\""), 0) << "the HUD lies behind the dialog";
  EXPECT_EQ(TraceCount("\"name\":\"OnRocketFirePressed\""), 0);
  EXPECT_EQ(TraceCount("\"name\":\"OnFirePressed\""), 0);

  // The window losing focus while paused presses pause once more.
  engine::UiInteraction::PressButton("PauseButton");
  engine().Step();
  // The count stays at 1, so the second press neither opened another dialog nor asked for another
  // ad.
  EXPECT_EQ(TraceCount("\"name\":\"pause\""), 1);
  EXPECT_EQ(std::count(ads.begin(), ads.end(), "ShowInterstitial"), 1) << "one pause, one ad";

  tap(engine::Key::Return);  // the focus starts on RESUME
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  // The same key works once play resumes, which shows that the zero counted earlier came from the
  // pause and not from a dead key.
  tap(engine::Key::F);
  EXPECT_EQ(TraceCount("\"name\":\"OnFlyPressed\""), 1);
  game::AdManager::SetTraceObserver(nullptr);
}

}  // namespace

namespace {

TEST_F(LevelPlayTest, SettingsFromThePauseDialogCloseBackIntoThePausedLevel) {
  StartLevel(kShootingLevel);
  PlayOpening();
  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseButton"));
  ASSERT_TRUE(RunUntilPressable("PauseSettingsButton", 2.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseSettingsButton"));
  engine().Step();
  ASSERT_TRUE(Pressable("SettingsBackButton"));
  // Pressable would not notice the cover, so this asks whether a touch could get through to
  // RESUME.
  EXPECT_FALSE(
      engine::FocusNavigator::FingerCouldPress(*Scene::Find("ResumeButton")->Get<engine::Button>()))
      << "the panel covers the pause dialog";
  ASSERT_TRUE(engine::UiInteraction::SetSlider("SoundSlider", 0.3f));
  // The default of -1 lies outside what the slider was set to, so a preference that was never
  // saved cannot pass for 0.3.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MyPlayerPrefs::fxValue, -1.f), 0.3f);
  auto& keys = engine::Input::UseScripted();
  keys.TapKey(engine::Key::Escape);  // the back key closes the panel, not the pause
  engine().Step();
  engine().Step();
  EXPECT_FALSE(Scene::Find("SettingsPanel"));
  EXPECT_TRUE(Pressable("ResumeButton"));
  // The bound lies well above the paused scale of 0.00001 and far below normal speed.
  EXPECT_LT(engine::Time::timeScale(), 0.001f) << "still paused";
  // Two scene events are what getting into the level leaves in the trace; reloading it on closing
  // the panel would add a third.
  EXPECT_EQ(TraceCount("\"ev\":\"scene\""), 2) << "no reload: the level goes on";
}

}  // namespace
