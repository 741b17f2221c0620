/*
 * Drives the HUD through its public calls and simulated button presses, then checks active
 * objects, fill amounts, static flags and counted events. Tests start from MakeHud, which leaves
 * the HUD paused; those that need moving bars or a killable robot call StartPlay next, which shows
 * the controls and unpauses it. Time passes only through RunFor or Frames, so expected fills are
 * worked out from the rates given in the builder settings. Tables of cases cover the control sets,
 * the timer rates and the health threshold, and the remaining tests each follow one behaviour
 * through its steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "hud/HudFixture.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace hudtest {
namespace {

using engine::UiInteraction;

// The names of every control object that is active, over all groups.
std::set<std::string> ActiveControls(GpUiManager& hud) {
  std::set<std::string> out;
  // Reads the HUD's own four lists rather than a fixed list of names, so a control added to a
  // group shows up here and must also be added to the expected sets.
  for (auto* list : {&hud.commonControls, &hud.shootingControls, &hud.rescueControls,
                     &hud.thirdPersonControls}) {
    for (auto& ref : *list)
      if (ref->activeSelf()) out.insert(ref->name());
  }
  // The map and the guns are separate members outside the four lists. They are entered under fixed
  // labels, whatever their scene objects are called.
  if (hud.map->activeSelf()) out.insert("MiniMap");
  if (hud.left_gun->activeSelf()) out.insert("LeftGun");
  if (hud.right_gun->activeSelf()) out.insert("RightGun");
  return out;
}

// One row of the control table. The label becomes the end of the test's name, so it has to be
// unique within the suite and made of letters, digits or underscores.
struct ControlsCase {
  const char* label;
  int level;
  int kind;
  std::set<std::string> active;
};

// Shared by the shooting, rescue and dual rows. The fighting and battle level rows list their
// names in full because they show only part of this set.
const std::set<std::string> kCommon = {"MovementJoystick", "FlyButton", "StaminaBar",
                                       "PauseButton",      "TimerBar",  "HealthBar"};
const std::set<std::string> kWeapons = {"EnemyCounter", "FireButton", "WeaponButton",
                                        "RocketButton", "ShieldButton"};

// Union of the parts; a name that occurs in several parts is kept once.
std::set<std::string> Join(std::initializer_list<std::set<std::string>> parts) {
  std::set<std::string> out;
  for (const auto& p : parts) out.insert(p.begin(), p.end());
  return out;
}

class HudShowControls : public HudTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(HudShowControls, ShowsTheGroupsOfTheLevelKind) {
  const ControlsCase& c = GetParam();
  MakeHud(c.level, c.kind);
  hud().ShowObjectiveDialogue("go");
  // The open dialog is handed over as the argument, and ShowControls is expected to close it as
  // well as unpause the HUD.
  hud().ShowControls(hud().objectiveDialogue.get());
  EXPECT_EQ(ActiveControls(hud()), c.active);
  EXPECT_FALSE(hud().objectiveDialogue->activeSelf());
  EXPECT_FALSE(hud().isGamePaused());
  EXPECT_TRUE(Playing(sound().gp));
}

// Level 11 is announced as a shooting level like level 3, yet loses TimerBar and EnemyCounter, so
// the level number matters as well as the kind. Fighting keeps only PauseButton and TimerBar of
// the common set. The rescue row has no pick-up button, since ManagePickUp has not been called.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HudShowControls,
    ::testing::Values(ControlsCase{"Shooting", 3, kShooting,
                                   Join({kCommon, kWeapons, {"MiniMap", "LeftGun", "RightGun"}})},
                      ControlsCase{"RescueOutsidePickUp", 2, kRescue, Join({kCommon, {"MiniMap"}})},
                      ControlsCase{"DualHasNoGuns", 9, kDual,
                                   Join({kCommon, kWeapons, {"MiniMap"}})},
                      ControlsCase{"Fighting",
                                   5,
                                   kFighting,
                                   {"PauseButton", "TimerBar", "FighterJoystick", "PunchButton",
                                    "EnemyCounterPunch", "FighterHealthBar", "MiniMap"}},
                      ControlsCase{"BattleLevelHidesTimerAndCounter",
                                   11,
                                   kShooting,
                                   {"MovementJoystick", "FlyButton", "StaminaBar", "PauseButton",
                                    "HealthBar", "FireButton", "WeaponButton", "RocketButton",
                                    "ShieldButton", "MiniMap", "LeftGun", "RightGun"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Announcing the fighting kind alone leaves the image disabled; it is ShowControls that enables
// it. Passing null means there is no dialog to close.
TEST_F(HudTest, FightingLevelSwitchesOnTheFighterImages) {
  MakeHud(5, kFighting);
  auto* frame = hud().images[0]->Get<engine::Image>();
  EXPECT_FALSE(frame->enabled());
  hud().ShowControls(nullptr);
  EXPECT_TRUE(frame->enabled());
}

// ManagePickUp runs first, so this catches a ShowControls that resets the rescue group without
// looking at the current mode.
TEST_F(HudTest, RescueControlsInsidePickUpModeKeepThePickUpButton) {
  MakeHud(2, kRescue);
  hud().ManagePickUp();
  hud().ShowControls(nullptr);
  EXPECT_TRUE(hud().rescueControls[0]->activeSelf());
}

TEST_F(HudTest, HideControlsHidesEveryGroupAndFreezesTheBars) {
  MakeHud(3, kShooting);
  StartPlay();
  hud().HideControls();
  // The guns were switched on when play started and HideControls leaves them on, so they are the
  // only names left.
  EXPECT_TRUE(ActiveControls(hud()) == std::set<std::string>({"LeftGun", "RightGun"}));
  EXPECT_TRUE(hud().isGamePaused());
  EXPECT_FALSE(Playing(sound().gp));
  // The fill is read after hiding and compared a second later; a timer that ignored the pause
  // would have moved by then.
  const float timer = Fill(hud().timerFiller);
  engine::Engine::Get().RunFor(1.f);
  EXPECT_FLOAT_EQ(Fill(hud().timerFiller), timer);
}

TEST_F(HudTest, ButtonsRaiseTheirEvents) {
  MakeHud(3, kShooting);
  StartPlay();
  EXPECT_TRUE(UiInteraction::PressButton("FlyButton"));
  EXPECT_TRUE(UiInteraction::PressButton("WeaponButton"));
  EXPECT_TRUE(UiInteraction::PressButton("RocketButton"));
  // Holding and releasing each raise OnFirePressed, with true and then false, so the recorded
  // states show both the number of events and their order.
  EXPECT_TRUE(UiInteraction::HoldButton("FireButton"));
  EXPECT_TRUE(UiInteraction::ReleaseButton("FireButton"));
  EXPECT_EQ(Count("OnFlyPressed"), 1);
  EXPECT_EQ(Count("OnEquipWeaponPressed"), 1);
  EXPECT_EQ(Count("OnRocketFirePressed"), 1);
  EXPECT_EQ(fireStates, (std::vector<bool>{true, false}));
}

TEST_F(HudTest, RocketButtonFollowsTheLauncher) {
  MakeHud(3, kShooting);
  StartPlay();
  hud().setRocketLauncherButton(false);
  EXPECT_FALSE(UiInteraction::PressButton("RocketButton"));
  EXPECT_EQ(Count("OnRocketFirePressed"), 0);
  // Set by hand so that the check below can only pass if enabling the button clears it.
  sound().playRocketSoundOnce = true;
  hud().setRocketLauncherButton(true);
  EXPECT_FALSE(sound().playRocketSoundOnce) << "a usable button lets the rocket sound play again";
  EXPECT_TRUE(UiInteraction::PressButton("RocketButton"));
}

// SetLevelType adds to what is already set: code 1 marks shooting, then 3 marks dual without
// clearing shooting. Codes 7 and 0 change nothing.
TEST_F(HudTest, LevelKindIgnoresUnknownCodesAndKeepsEarlierKinds) {
  MakeHud(3, 1);
  hud().SetLevelType(3);
  hud().SetLevelType(7);
  hud().SetLevelType(0);
  EXPECT_TRUE(hud().isShootingLevel());
  EXPECT_TRUE(hud().isDualLevel());
  EXPECT_FALSE(hud().isRescueLevel());
  EXPECT_FALSE(hud().isFightingLevel());
}

TEST_F(HudTest, EnablingTakesTheLevelResetsTheLatchAndCoversTheStart) {
  // Both flags are raised before the HUD exists, as if left over from an earlier level, so that
  // clearing them must happen while MakeHud builds and enables it.
  GameConstants::levelComplete = true;
  GameConstants::levelFailed = true;
  MakeHud(6, kShooting);
  EXPECT_EQ(hud().levelNumber, 6);
  EXPECT_FALSE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_EQ(GpUiManager::gpui_instance.get(), &hud());
  EXPECT_EQ(GpUiManager::instance.get(), &hud());
  EXPECT_TRUE(hud().realLoading->activeSelf());
  // The cover is still up after 5.9 seconds and gone after 6.1, which places its end at about six
  // seconds.
  engine::Engine::Get().RunFor(5.9f);
  EXPECT_TRUE(hud().realLoading->activeSelf());
  engine::Engine::Get().RunFor(0.2f);
  EXPECT_FALSE(hud().realLoading->activeSelf());
}

// The two statics follow different rules: instance keeps the first HUD for as long as it exists,
// while gpui_instance moves to the latest one enabled. The third HUD can take over instance only
// because the first was destroyed.
TEST_F(HudTest, ALaterHudBecomesTheEnabledOneButNotTheInstance) {
  GpUiManager& first = MakeHud(3, kShooting);
  GpUiManager& second = MakeHud(3, kShooting);
  EXPECT_EQ(GpUiManager::instance.get(), &first);
  EXPECT_EQ(GpUiManager::gpui_instance.get(), &second);
  engine::Scene::Destroy(first.gameObject());
  Frames(1);
  GpUiManager& third = MakeHud(3, kShooting);
  EXPECT_EQ(GpUiManager::instance.get(), &third) << "a destroyed HUD counts as none";
}

// --- Timer ---------------------------------------------------------------------------------

TEST_F(HudTest, TimerRunningOutFailsTheLevelOnce) {
  game::HudBuilder::Settings fast;
  fast.timeDecreaseAmount = 0.5f;  // two seconds
  MakeHud(3, kShooting, fast);
  StartPlay();
  // At 0.5 a second the full bar has about 0.05 left after 1.9 seconds and is empty by 2.1.
  engine::Engine::Get().RunFor(1.9f);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_GT(Fill(hud().timerFiller), 0.f);
  engine::Engine::Get().RunFor(0.2f);
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_FLOAT_EQ(Fill(hud().timerFiller), 0.f);
  EXPECT_TRUE(hud().levelFailDialogue->activeSelf());
  EXPECT_TRUE(hud().isGamePaused());
  // Another second on an empty bar must not count a second failure.
  engine::Engine::Get().RunFor(1.f);
  EXPECT_EQ(GameConstants::levelFailCount, 1);
}

// One row of the timer table. The expected fill is 1 minus the rate in force, after one second of
// play.
struct RateCase {
  const char* label;
  int level;
  bool doubleTime;
  float expectFillAfterOneSecond;
};

class HudTimerRate : public HudTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(HudTimerRate, RunsAtTheSceneRate) {
  const RateCase& c = GetParam();
  // Stored before MakeHud, so the booster is in place whenever the HUD reads it during building
  // and enabling.
  if (c.doubleTime) engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::doubleTime, 1);
  game::HudBuilder::Settings s;
  s.timeDecreaseAmount = 0.2f;
  MakeHud(c.level, kShooting, s);
  StartPlay();
  engine::Engine::Get().RunFor(1.f);
  EXPECT_NEAR(Fill(hud().timerFiller), c.expectFillAfterOneSecond, 0.01f);
  EXPECT_FALSE(GameConstants::levelFailed);
}

// With a rate of 0.2 the bar drops to 0.8 in a second; double time halves the rate to 0.1 and
// leaves 0.9. Levels 10 and 11 sit on either side of the boundary: the first still drains, the
// second stays at 1.
INSTANTIATE_TEST_SUITE_P(Levels, HudTimerRate,
                         ::testing::Values(RateCase{"Ordinary", 3, false, 0.8f},
                                           RateCase{"DoubleTime", 3, true, 0.9f},
                                           RateCase{"LastOrdinaryIsTimed", 10, false, 0.8f},
                                           RateCase{"BattleLevelIsUntimed", 11, false, 1.f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HudTest, BattleLevelNeverFailsOnTime) {
  game::HudBuilder::Settings fast;
  // Fast enough to empty a running timer in one second, so three seconds would certainly show a
  // failure.
  fast.timeDecreaseAmount = 1.f;
  MakeHud(11, kShooting, fast);
  StartPlay();
  engine::Engine::Get().RunFor(3.f);
  EXPECT_FALSE(GameConstants::levelFailed);
}

TEST_F(HudTest, NothingRunsBeforeTheControlsAreShown) {
  game::HudBuilder::Settings fast;
  fast.timeDecreaseAmount = 1.f;
  MakeHud(3, kShooting, fast);
  // Half full, so that either a drain or a refill would be seen. Flying is switched on too, yet
  // neither bar may move while the HUD is paused.
  hud().staminaFiller->SetFillAmount(0.5f);
  hud().SetFlying(true);
  engine::Engine::Get().RunFor(2.f);
  EXPECT_FLOAT_EQ(Fill(hud().timerFiller), 1.f);
  EXPECT_FLOAT_EQ(Fill(hud().staminaFiller), 0.5f);
  EXPECT_FALSE(GameConstants::levelFailed);
}

// --- Stamina -------------------------------------------------------------------------------

TEST_F(HudTest, StaminaNearlyFullSnapsToFull) {
  MakeHud(3, kShooting);
  StartPlay();
  hud().staminaFiller->SetFillAmount(0.995f);
  Frames(1);
  // Compared exactly, since the snap has to give 1 itself and not a value just short of it.
  EXPECT_EQ(Fill(hud().staminaFiller), 1.f);
}

// Traced at these rates: half a second of flight takes the bar from 1 to 0.5, and it runs out at
// 1.0 seconds. The remaining 0.1 seconds refill about 0.05, and the next second adds 0.5, which
// gives 0.55. The count staying at 1 shows that the stop is raised once and not on each frame of
// refilling.
TEST_F(HudTest, StaminaRunningOutStopsFlightOnceThenRefills) {
  game::HudBuilder::Settings s;
  s.staminaDecreaseAmount = 1.f;
  s.staminaIncreaseAmount = 0.5f;
  MakeHud(3, kShooting, s);
  StartPlay();
  hud().SetFlying(true);
  engine::Engine::Get().RunFor(0.5f);
  EXPECT_NEAR(Fill(hud().staminaFiller), 0.5f, 0.02f);
  EXPECT_EQ(Count("StopRobotFlying"), 0);
  engine::Engine::Get().RunFor(0.6f);
  EXPECT_EQ(Count("StopRobotFlying"), 1);
  EXPECT_FALSE(hud().isFlying());
  engine::Engine::Get().RunFor(1.f);
  EXPECT_EQ(Count("StopRobotFlying"), 1);
  EXPECT_NEAR(Fill(hud().staminaFiller), 0.55f, 0.03f) << "refills once flight has stopped";
}

TEST_F(HudTest, DoubleStaminaHalvesTheDrain) {
  engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::doubleStamina, 1);
  game::HudBuilder::Settings s;
  s.staminaDecreaseAmount = 0.4f;
  MakeHud(3, kShooting, s);
  StartPlay();
  hud().SetFlying(true);
  engine::Engine::Get().RunFor(1.f);
  // The drain of 0.4 is halved to 0.2, so one second of flight leaves 0.8.
  EXPECT_NEAR(Fill(hud().staminaFiller), 0.8f, 0.01f);
}

TEST_F(HudTest, BoostersHalveTheRatesOnlyOnce) {
  engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::doubleTime, 1);
  game::HudBuilder::Settings s;
  s.timeDecreaseAmount = 0.2f;
  MakeHud(3, kShooting, s);
  // Enabling the HUD a second time must not apply the booster again: 0.2 becomes 0.1 and stays
  // there, where a repeat would give 0.05.
  hud().gameObject().SetActive(false);
  hud().gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(hud().timeDecreaseAmount, 0.1f);
}

// --- Health --------------------------------------------------------------------------------

struct HealthCase {
  float health;
  bool glow;
  // Event counts after a single update. Each row expects exactly one of the two events.
  int showWarning;
  int cancelWarning;
};

class HudHealthBar : public HudTest, public ::testing::WithParamInterface<HealthCase> {};

// The threshold is inclusive: 0.4 warns and 0.41 cancels. Even 0.05 is only a warning, because the
// robot dies at zero and not before.
TEST_P(HudHealthBar, WarnsAtOrBelowFourTenths) {
  const HealthCase& c = GetParam();
  MakeHud(3, kShooting);
  StartPlay();
  hud().UpdateHealthBar(c.health);
  EXPECT_EQ(hud().GlowImage->activeSelf(), c.glow);
  EXPECT_EQ(Count("ShowWarning"), c.showWarning);
  EXPECT_EQ(Count("CancelWarning"), c.cancelWarning);
  EXPECT_FLOAT_EQ(Fill(hud().healthBarFiller), c.health);
  EXPECT_EQ(Count("OnRobotDied"), 0);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, HudHealthBar,
                         ::testing::Values(HealthCase{1.f, false, 0, 1},
                                           HealthCase{0.41f, false, 0, 1},
                                           HealthCase{0.4f, true, 1, 0},
                                           HealthCase{0.05f, true, 1, 0}));

// The HUD does not remember that it has already warned, so 0.3 and 0.2 raise two warnings.
// Listeners must cope with repeats.
TEST_F(HudTest, HealthWarningIsRaisedOnEveryLowUpdate) {
  MakeHud(3, kShooting);
  StartPlay();
  hud().UpdateHealthBar(0.3f);
  hud().UpdateHealthBar(0.2f);
  hud().UpdateHealthBar(0.9f);
  EXPECT_EQ(Count("ShowWarning"), 2);
  EXPECT_EQ(Count("CancelWarning"), 1);
  EXPECT_FALSE(hud().GlowImage->activeSelf());
}

TEST_F(HudTest, HealthReachingZeroKillsTheRobotOnce) {
  MakeHud(3, kShooting);
  StartPlay();
  // The warning flag and the beep are started by hand, so that the checks below prove that death
  // ends them.
  GameConstants::isShowingWarning = true;
  sound().PlayWarningBeepSound(true);
  // A value below zero counts as zero: it kills the robot and the bar shows 0, not -0.2.
  hud().UpdateHealthBar(-0.2f);
  EXPECT_EQ(Count("OnRobotDied"), 1);
  EXPECT_EQ(Count("ShowWarning"), 0) << "the destroying update does not warn";
  EXPECT_FLOAT_EQ(Fill(hud().healthBarFiller), 0.f);
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_TRUE(sound().playerDied);
  EXPECT_TRUE(Playing(sound().robotDeath));
  EXPECT_FALSE(Playing(sound().warningBeep));
  EXPECT_TRUE(hud().isGamePaused());
  EXPECT_FALSE(hud().commonControls[1]->activeSelf());
  EXPECT_FALSE(hud().rescueControls[0]->activeSelf());
  EXPECT_EQ(Count("DisableJoyStick"), 1);
  EXPECT_EQ(Count("StopRobotFlying"), 1);
  // The robot's animation state is read only after a frame has run.
  Frames(1);
  EXPECT_EQ(CurrentState(*player), "pdeath");

  // Death has paused the HUD, so a further zero takes the same path as in the paused test below:
  // it warns and does not kill again.
  hud().UpdateHealthBar(0.f);
  EXPECT_EQ(Count("OnRobotDied"), 1) << "the HUD is paused now";
  EXPECT_EQ(Count("ShowWarning"), 1);
}

// There is no StartPlay here, so the HUD is still paused and zero health is treated as just
// another low reading.
TEST_F(HudTest, ZeroHealthWhilePausedOnlyWarns) {
  MakeHud(3, kShooting);
  hud().UpdateHealthBar(0.f);
  EXPECT_EQ(Count("OnRobotDied"), 0);
  EXPECT_EQ(Count("ShowWarning"), 1);
  EXPECT_TRUE(hud().GlowImage->activeSelf());
  EXPECT_FALSE(sound().playerDied);
}

TEST_F(HudTest, MissingPlayerIsFoundAgainByTag) {
  MakeHud(3, kShooting);
  StartPlay();
  // The fixture tags its robot "Player", which lets the HUD restore the lost reference during the
  // update that kills the robot and still play the death state.
  hud().player = nullptr;
  hud().UpdateHealthBar(0.f);
  EXPECT_EQ(hud().player.get(), player);
  Frames(1);
  EXPECT_EQ(CurrentState(*player), "pdeath");
}

// --- Shield --------------------------------------------------------------------------------

TEST_F(HudTest, ShieldButtonRaisesAndLowersTheShield) {
  MakeHud(3, kShooting);
  StartPlay();
  auto* animator = shield->Get<engine::Animator>();
  // One button does both jobs: the first press raises the shield and the second lowers it. The
  // flag, the particles, the animator's bool and its state have to change together each time.
  ASSERT_TRUE(UiInteraction::PressButton("ShieldButton"));
  Frames(1);
  EXPECT_TRUE(GameConstants::shield_check);
  EXPECT_TRUE(shieldParticles->activeSelf());
  EXPECT_TRUE(animator->GetBool("block"));
  EXPECT_EQ(CurrentState(*shield), "Block_Animation");
  ASSERT_TRUE(UiInteraction::PressButton("ShieldButton"));
  Frames(1);
  EXPECT_FALSE(GameConstants::shield_check);
  EXPECT_FALSE(shieldParticles->activeSelf());
  EXPECT_FALSE(animator->GetBool("block"));
  EXPECT_EQ(CurrentState(*shield), "MoveTree");
}

TEST_F(HudTest, FullShieldAbsorbsTenHits) {
  MakeHud(3, kShooting);
  StartPlay();
  ASSERT_TRUE(UiInteraction::PressButton("ShieldButton"));
  // Each hit takes a tenth of the bar, so nine hits leave 0.1 and the shield still works. The
  // value is compared with a tolerance because repeated float subtraction is inexact.
  for (int hit = 1; hit <= 9; ++hit) {
    hud().shield_health_function();
    ASSERT_TRUE(GameConstants::shield_check) << "hit " << hit;
    ASSERT_TRUE(hud().shield_button->activeSelf()) << "hit " << hit;
  }
  EXPECT_NEAR(Fill(hud().shield_bar_image), 0.1f, 1e-4f);
  hud().shield_health_function();
  Frames(1);
  // The tenth hit must land on exactly zero, not on a rounding remainder. It also lowers the
  // shield and removes both the button and the robot's shield object.
  EXPECT_EQ(Fill(hud().shield_bar_image), 0.f);
  EXPECT_FALSE(GameConstants::shield_check);
  EXPECT_FALSE(hud().shield_button->activeSelf());
  EXPECT_FALSE(robotShield->activeSelf());
  EXPECT_EQ(CurrentState(*shield), "MoveTree");
  EXPECT_FALSE(UiInteraction::PressButton("ShieldButton")) << "gone for the rest of the level";
}

// --- Pick-up mode --------------------------------------------------------------------------

TEST_F(HudTest, PickUpModeReleasesTheStickAndStopsTheRobot) {
  MakeHud(2, kRescue);
  StartPlay();
  auto* stick = hud().commonControls[0]->Get<engine::Joystick>();
  engine::PointerEvent down;
  down.pointerId = 0;
  // Pressed 80 units to the right of the centre, so the stick has a positive horizontal value that
  // pick-up mode must clear.
  down.position = stick->center + glm::vec2(80.f, 0.f);
  stick->OnPointerDown(down);
  ASSERT_GT(stick->horizontal(), 0.f);
  // Moved away from its rest position by hand, so that the return to joyStickPosition can be seen.
  hud().joystickBase->anchoredPosition = {35.f, -20.f};

  std::vector<std::string> order;
  // The fixture only counts events, so these extra listeners record their order: the stick is
  // disabled before flight is stopped.
  GpUiManager::DisableJoyStick.Add([&] { order.push_back("DisableJoyStick"); });
  GpUiManager::StopRobotFlying.Add([&] { order.push_back("StopRobotFlying"); });
  hud().ManagePickUp();

  EXPECT_TRUE(hud().inPickingPosition);
  EXPECT_EQ(stick->horizontal(), 0.f);
  EXPECT_FALSE(stick->dragging());
  EXPECT_EQ(hud().joystickBase->anchoredPosition, hud().joyStickPosition->anchoredPosition);
  EXPECT_EQ(order, (std::vector<std::string>{"DisableJoyStick", "StopRobotFlying"}));
  // Pick-up mode hides the first three common controls and leaves the fourth; HasPickedUp brings
  // the same three back.
  for (int i : {0, 1, 2}) EXPECT_FALSE(hud().commonControls[i]->activeSelf()) << i;
  EXPECT_TRUE(hud().commonControls[3]->activeSelf());
  EXPECT_TRUE(hud().rescueControls[0]->activeSelf());

  hud().HasPickedUp();
  EXPECT_FALSE(hud().inPickingPosition);
  for (int i : {0, 1, 2}) EXPECT_TRUE(hud().commonControls[i]->activeSelf()) << i;
}

TEST_F(HudTest, PickUpButtonMovesTheShieldToTheBackAndHidesItself) {
  MakeHud(2, kRescue);
  StartPlay();
  // The pick-up button is active only in pick-up mode, so this has to come before the press.
  hud().ManagePickUp();
  ASSERT_TRUE(UiInteraction::PressButton("PickUpButton"));
  Frames(1);
  EXPECT_EQ(Count("OnPickUpPressed"), 1);
  EXPECT_FALSE(armShield->activeSelf());
  EXPECT_TRUE(backShield->activeSelf());
  EXPECT_TRUE(shield->Get<engine::Animator>()->GetBool("shield_bool"));
  EXPECT_EQ(CurrentState(*shield), "shield_animation");
  EXPECT_FALSE(hud().rescueControls[0]->activeSelf());
}

TEST_F(HudTest, EnemyBarShowsTheHubsText) {
  MakeHud(3, kShooting);
  hud().UpdateEnemyBar("3/8");
  EXPECT_EQ(hud().criminalCount->text, "3/8");
}

TEST_F(HudTest, MissingDialogFailsOnlyThatCallbackWithALogLine) {
  game::HudBuilder::Settings fast;
  fast.timeDecreaseAmount = 1.f;
  MakeHud(3, kShooting, fast);
  StartPlay();
  // Cleared after play has started, so the timer reaches its failure with no dialog to open. At a
  // rate of 1 that happens after one second, within the 1.5 seconds run below.
  hud().levelFailDialogue = nullptr;
  engine::LogCapture log;
  engine::Engine::Get().RunFor(1.5f);
  // The level still counts as failed without its dialog, and the later call to UpdateEnemyBar
  // shows that the HUD keeps working.
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_EQ(log.Count("levelFailDialogue"), 1) << "the timer stops at its first failure";
  hud().UpdateEnemyBar("1/3");
  EXPECT_EQ(hud().criminalCount->text, "1/3");
}

}  // namespace
}  // namespace hudtest
