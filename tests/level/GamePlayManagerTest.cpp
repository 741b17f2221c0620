// The gameplay hub: its subscriptions, skins and warning flash, the death sequence, control
// input, damage both ways, placement, the landing effect and leaving the level.
#include <set>
#include <utility>

#include "HubFixture.h"
#include "hero/HomingMissile_Launcher.h"
#include "hud/LevelEndHandler.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "missions/AccidentHandler.h"
#include "missions/AmbulanceHandler.h"
#include "missions/BeatingInnocenthandler.h"
#include "missions/KidnapedSceneHandler.h"
#include "missions/PersonHitHandler.h"
#include "missions/PushPerson_RoofTop.h"
#include "missions/RoofTopFireHandler.h"
#include "missions/TutorialHandler.h"
#include "missions/atmhack_script.h"
#include "missions/petrolPumpBlastHandler.h"
#include "platform/ui/UiInteraction.h"

namespace hubtest {
namespace {

using engine::EventBase;

// Every event the hub listens to, one entry per subscription.
std::vector<const EventBase*> HubEvents() {
  using namespace game;
  // Events with different signatures share one list through their base type, which offers Count
  // and the names used in messages. Keep the list in step with the hub's subscriptions: one added
  // or removed there needs the same change here and in the expected number.
  return {
      &LevelHandler::SetLevelType,
      &LevelHandler::SetLevelObjectiveText,
      &LevelHandler::ShowWeaponary,
      &LevelHandler::SetStartPosition,
      &LevelHandler::SetPickUpPosition,
      &LevelHandler::SetEnemiesToKill,
      &RobotBattleHandler::SetEnemiesToKill,
      &RobotBattleHandler::ShowLevelObjective,
      &TriosLevelHandler::ShowLevelObjective,
      &HiestHandler::ShowLevelObjective,
      &KidnapedSceneHandler::ShowLevelObjective,
      &AccidentHandler::ShowLevelObjective,
      &petrolPumpBlastHandler::ShowLevelObjective,
      &AmbulanceHandler::ShowLevelObjective,
      &BeatingInnocenthandler::ShowLevelObjective,
      &PushPerson_RoofTop::ShowLevelObjective,
      &PersonHitHandler::ShowLevelObjective,
      &RoofTopFireHandler::ShowLevelObjective,
      &atmhack_script::ShowLevelObjective,
      &GpUiManager::OnFlyPressed,
      &GpUiManager::OnFirePressed,
      &GpUiManager::OnEquipWeaponPressed,
      &GpUiManager::OnRocketFirePressed,
      &GpUiManager::OnPickUpPressed,
      &GpUiManager::DisableJoyStick,
      &TutorialHandler::DisableJoyStick,
      &GpUiManager::StopRobotFlying,
      &GpUiManager::ShowWarning,
      &GpUiManager::CancelWarning,
      &GpUiManager::OnRobotDied,
      &LauncherMechanics_Handler::SetRocketButton,
      &HeroControllerExtension::NormalizedHealthLeft,
      &HeroControllerExtension::HasPickedUpPerson,
      &HeroControllerExtension::SwitchPersons,
      &HeroControllerExtension::OnLandingEffect,
      &HeroControllerExtension::OnSetPosition,
      &engine::NPCAttack::ConsumePlayerHealth,
      &MiniGun_FireScript_Handler::GunBulletsFired,
      &MiniGun_FireScript_Handler::SetYAxis,
      &HomingMissile_Launcher::RocketFired,
      &ObjectiveDialogueHandler::ShowControls,
      &PauseHandler::ShowGameControls,
      &PickUpHandler::OnPickingPosition,
      &FinalSpotHandler::LevelCompleteHandler,
      &engine::CharacterDamage::EnemyKilled,
      &LevelEndHandler::OnNextPressed,
      &LevelEndHandler::OnRestartPressed,
      &PauseHandler::OnRestartPressed,
      &HeroCtrl::RobotFlyingStopped,
      &TutorialHandler::LevelCompleteHandler,
      &TriosLevelHandler::OnExitPickingPosition,
      &TriosLevelHandler::SetPickUpPosition,
      &DropPerson::OnDropingPosition,
  };
}

// A snapshot in the order of HubEvents, so the same index means the same event in two snapshots.
std::vector<std::size_t> Counts() {
  std::vector<std::size_t> out;
  for (const EventBase* e : HubEvents()) out.push_back(e->Count());
  return out;
}

class HubSubscriptions : public HubTest {};

TEST_F(HubSubscriptions, FiftyThreeExactlyWhileEnabled) {
  const std::vector<const EventBase*> events = HubEvents();
  ASSERT_EQ(events.size(), 53u);
  // The size alone would miss an event listed twice; in a set the duplicate falls out and leaves
  // 52.
  ASSERT_EQ(std::set<const EventBase*>(events.begin(), events.end()).size(), 53u);
  Build(1, Shooting(3));
  levelHandlerObject->SetActive(true);
  hudObject->SetActive(true);
  // Taken after the level handler and the HUD are active but before the hub is. Their own
  // subscriptions are thus part of the baseline, and the difference is the hub's alone.
  const std::vector<std::size_t> before = Counts();

  // Compares every event with its baseline and names the one that is off, so a missing or doubled
  // subscription can be found from the message.
  auto expectDelta = [&](std::size_t delta, const char* when) {
    const std::vector<std::size_t> now = Counts();
    for (std::size_t i = 0; i < now.size(); ++i)
      EXPECT_EQ(now[i], before[i] + delta)
          << when << ": " << events[i]->className() << "." << events[i]->eventName();
  };
  hubObject->SetActive(true);
  expectDelta(1, "enabled");
  // Disabling the component and deactivating its object are separate ways to stop, and both must
  // bring every count back to the baseline.
  hub->SetEnabled(false);
  expectDelta(0, "disabled");
  hub->SetEnabled(true);
  expectDelta(1, "enabled again");
  hubObject->SetActive(false);
  expectDelta(0, "deactivated");
}

TEST_F(HubSubscriptions, EnabledDisabledEnabledHearsEachEventOnce) {
  BuildAndOpen(1, Shooting(3));
  hub->SetEnabled(false);
  // Enabling again must leave one handler per event, not a second beside the first.
  hub->SetEnabled(true);
  // Two deliveries of the combat pulse would cancel out at once.
  GpUiManager::OnEquipWeaponPressed.Raise();
  EXPECT_TRUE(ctrl->doCombat);
  // Longer than the pulse of a tenth of a second, so the flag must have gone back by itself.
  engine().RunFor(0.15f);
  EXPECT_FALSE(ctrl->doCombat);
}

// Build leaves the hub inactive, so the raised events find no handler of it: the level type stays
// 0, combat stays off and no error is logged.
TEST_F(HubSubscriptions, EventsBeforeTheHubIsEnabledReachNobody) {
  Build(1, Shooting(3));
  engine::LogCapture log;
  game::LevelHandler::SetLevelType.Raise(2);
  GpUiManager::OnEquipWeaponPressed.Raise();
  EXPECT_EQ(hub->currentLevelType(), 0);
  EXPECT_FALSE(ctrl->doCombat);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
}

// The pause dialog's restart, the level-end dialogs' restart and their next all leave the level.
class HubLeaveEvents : public HubTest, public ::testing::WithParamInterface<int> {};

// The parameter is an index into this table of events, so the values given to the suite must stay
// within its length.
TEST_P(HubLeaveEvents, ShowTheLoadingCoverAndLoadLoading) {
  const std::vector<const engine::Event<void()>*> events = {
      &game::PauseHandler::OnRestartPressed, &game::LevelEndHandler::OnRestartPressed,
      &game::LevelEndHandler::OnNextPressed};
  BuildAndOpen(1, Shooting(3));
  events[static_cast<std::size_t>(GetParam())]->Raise();
  EXPECT_TRUE(Active(hud->dummyLoading));
  // The scene change is carried out by the next engine step, while the cover is already up when
  // Raise returns.
  engine().Step();
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
}

// 0 is the pause dialog's restart, 1 the level end's restart and 2 its next button.
INSTANTIATE_TEST_SUITE_P(HubLeaveAllThree, HubLeaveEvents, ::testing::Values(0, 1, 2));

// --- Creation -------------------------------------------------------------------------------

class HubCreation : public HubTest {};

// The third argument, 3, is the selected robot, and the skin follows its number. The log texts are
// matched literally, so rewording a message breaks this test.
TEST_F(HubCreation, PutsTheSelectedRobotsSkinOnAndTakesTheRobotsParts) {
  engine::LogCapture log;
  BuildAndOpen(1, Shooting(3), 3);
  EXPECT_EQ(SkinName(), "Skin3");
  EXPECT_TRUE(log.Contains("3selected robot"));
  EXPECT_TRUE(log.Contains("Value send by Skin3"));
  EXPECT_EQ(hub->playerController(), ctrl);
  EXPECT_EQ(hub->playerControllerExtension(), ext);
  EXPECT_EQ(hub->playerCamera(), heroCam);
  EXPECT_EQ(hub->camObj(), shake);
}

// On a fighting level the hub leaves these pointers null, so any hub code that uses them must
// check the level kind first.
TEST_F(HubCreation, FightingLevelLeavesTheRobotsPartsEmpty) {
  BuildAndOpen(4, Fighting(2));
  EXPECT_EQ(hub->playerController(), nullptr);
  EXPECT_EQ(hub->camObj(), nullptr);
  EXPECT_EQ(SkinName(), "Skin0");
}

TEST_F(HubCreation, RobotWithoutASkinKeepsTheMaterialAndSaysSo) {
  Build(1, Shooting(3), 7);
  // Capturing starts between Build and Open, because the message comes while the hub wakes up.
  engine::LogCapture log;
  Open();
  EXPECT_EQ(SkinName(), "(none)");
  EXPECT_TRUE(log.Contains("no robot texture for robot 7"));
  EXPECT_EQ(hub->playerController(), ctrl) << "the rest of the creation still ran";
}

TEST_F(HubCreation, MissingFighterIsReplacedByThePlayerTaggedObject) {
  Build(4, Fighting(2));
  // Cleared after Build and before the hub is activated, so the hub meets the empty field on
  // waking. The objects are activated one by one here so that the tagged fighter is already active
  // by then.
  hub->punchingCharacter = nullptr;
  engine::LogCapture log;
  fighter->SetActive(true);
  levelHandlerObject->SetActive(true);
  hudObject->SetActive(true);
  hubObject->SetActive(true);
  EXPECT_TRUE(log.Contains("worked"));
  EXPECT_EQ(hub->punchingCharacter.get(), fighter);
}

// --- Level setup forwarded ------------------------------------------------------------------

class HubLevelSetup : public HubTest {};

TEST_F(HubLevelSetup, ShootingAndDualLeaveTheLastTypeAndBothHudFlags) {
  BuildAndOpen(1, Shooting(3));
  // The hub keeps the latest type, while the HUD adds a flag for each type announced. A level with
  // both kinds therefore ends as type 3 with both flags set.
  game::LevelHandler::SetLevelType.Raise(1);
  game::LevelHandler::SetLevelType.Raise(3);
  EXPECT_EQ(hub->currentLevelType(), 3);
  EXPECT_TRUE(hud->isShootingLevel());
  EXPECT_TRUE(hud->isDualLevel());
}

TEST_F(HubLevelSetup, TimetableShowsWeaponsPlacesRobotAndOpensTheObjectiveFromTheOpening) {
  BuildAndOpen(1, Shooting(3));
  // The level's own timetable drives this test: weapons are out by 9.1 s, and by 11.1 s the robot
  // is at its start point and the enemy bar has been filled in.
  engine().RunFor(9.1f);
  EXPECT_TRUE(miniGun->activeSelf());
  EXPECT_TRUE(rocketLauncher->activeSelf());
  engine().RunFor(2.f);
  EXPECT_NEAR(glm::distance(robot->transform().position(), startPoint->transform().position()), 0.f,
              0.05f);
  EXPECT_TRUE(robotCam->activeSelf());
  // None killed out of the three enemies that Shooting(3) asks for.
  EXPECT_EQ(EnemyBar(), "0/3") << "the first enemy bar refresh, 10 s after the start";

  game::HiestHandler::ShowLevelObjective.Raise();
  EXPECT_TRUE(Active(hud->objectiveDialogue));
  ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
  EXPECT_FALSE(Active(hud->objectiveDialogue));
  // Confirming the objective closes the dialog and leaves the game running, not paused.
  EXPECT_FALSE(hud->isGamePaused());
}

TEST_F(HubLevelSetup, FightingLevelPlacesTheFighterAndSwapsTheCameras) {
  BuildAndOpen(4, Fighting(2));
  // Switched on by hand first, so that the hub turning it off is a visible change.
  robotCam->SetActive(true);
  game::LevelHandler::SetStartPosition.Raise(&startPoint->transform());
  EXPECT_EQ(fighter->transform().position(), startPoint->transform().position());
  EXPECT_FALSE(robotCam->activeSelf());
  EXPECT_TRUE(fighterCam->activeSelf());
}

// --- Warning --------------------------------------------------------------------------------

class HubWarning : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // Robot 2 is selected, so "Skin2" is the normal look throughout these tests and "Wreck" the
    // damaged one.
    BuildAndOpen(1, Shooting(3), 2);
  }
  // Skin samples every 0.25 s, half-way between the flash's switching points: at now + 0.125,
  // + 0.375, ... for `seconds`.
  std::string Skins(float seconds) {
    // Moves the clock as it samples: 3 s gives 12 letters, the first after 0.125 s and the last
    // after 2.875 s. W is the damaged skin, n the normal one and ? anything else, which would fail
    // a comparison.
    std::string out;
    engine().RunFor(0.125f);
    // The small margin keeps rounding in the running sum from adding one sample too many.
    for (float t = 0.f; t < seconds - 1e-3f; t += 0.25f) {
      if (t > 0.f) engine().RunFor(0.25f);
      out += SkinName() == "Wreck" ? 'W' : (SkinName() == "Skin2" ? 'n' : '?');
    }
    return out;
  }
};

TEST_F(HubWarning, FlashesEveryThreeQuartersOfASecondWithTheBeep) {
  GpUiManager::ShowWarning.Raise();
  EXPECT_TRUE(GameConstants::isShowingWarning);
  EXPECT_TRUE(Playing(sound->warningBeep));
  // 0.125 .. 2.875 s: normal until 0.75, damaged until 1.5, and so on.
  EXPECT_EQ(Skins(3.f), "nnnWWWnnnWWW");
}

TEST_F(HubWarning, BeepsForTheFirstTenSecondsAndFlashesAllTwentyFive) {
  GpUiManager::ShowWarning.Raise();
  // 9.9 s and then 10.1 s bracket the end of the beep.
  engine().RunFor(9.9f);
  EXPECT_TRUE(Playing(sound->warningBeep));
  engine().RunFor(0.2f);
  EXPECT_FALSE(Playing(sound->warningBeep));
  engine().RunFor(14.15f);  // 24.25 s
  // Six samples from 24.375 to 25.625 s. The skin turns damaged at 24.75 s, so both letters must
  // appear, and the flag is still set at the end.
  const std::string tail = Skins(1.5f);
  EXPECT_NE(tail.find('W'), std::string::npos);
  EXPECT_NE(tail.find('n'), std::string::npos);
  EXPECT_TRUE(GameConstants::isShowingWarning);
}

TEST_F(HubWarning, SecondWarningWhileShowingStartsNothingNew) {
  GpUiManager::ShowWarning.Raise();
  engine().RunFor(5.f);
  GpUiManager::ShowWarning.Raise();
  // 10.1 s after the first warning. Had the second one restarted the timer, the beep would have
  // lasted until 15 s.
  engine().RunFor(5.1f);
  EXPECT_FALSE(Playing(sound->warningBeep)) << "one beep timer, started with the first warning";
}

TEST_F(HubWarning, CancelOnTheDamagedSkinRestoresAtOnceAndFlashesNoMore) {
  GpUiManager::ShowWarning.Raise();
  // One second in is the damaged half-cycle, 0.75 to 1.5 s, so the cancel has a skin to restore.
  engine().RunFor(1.f);
  ASSERT_EQ(SkinName(), "Wreck");
  GpUiManager::CancelWarning.Raise();
  EXPECT_EQ(SkinName(), "Skin2");
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_FALSE(Playing(sound->warningBeep));
  // Three more seconds cover two full cycles, enough to show a flash that was still running.
  EXPECT_EQ(Skins(3.f), "nnnnnnnnnnnn");
}

TEST_F(HubWarning, HudClearingTheFlagEndsTheFlashOnTheNormalSkin) {
  GpUiManager::ShowWarning.Raise();
  engine().RunFor(1.f);
  GameConstants::isShowingWarning = false;  // the pause dialog or the robot's loss
  // The damaged half-cycle runs out, then the normal skin stays.
  EXPECT_EQ(Skins(3.f), "WWnnnnnnnnnn");
}

TEST_F(HubWarning, WarningAgainAfterACancelBeepsItsOwnTenSeconds) {
  GpUiManager::ShowWarning.Raise();
  engine().RunFor(3.f);
  GpUiManager::CancelWarning.Raise();
  engine().RunFor(2.f);
  GpUiManager::ShowWarning.Raise();
  engine().RunFor(9.f);  // 14 s: the first timer would have silenced it at 10 s
  EXPECT_TRUE(Playing(sound->warningBeep));
  // The second warning began at 5 s, so its beep ends at 15 s; this is 15.1 s.
  engine().RunFor(1.1f);
  EXPECT_FALSE(Playing(sound->warningBeep));
}

TEST_F(HubWarning, EnemyShotsBelowFortyPercentStartItAndBattleHealingEndsIt) {
  PlayFromSetup();
  // 100 - 65 leaves 35, below the limit of 40. Healing by 10 gives 45, which is above it and ends
  // the warning.
  engine::NPCAttack::ConsumePlayerHealth.Raise(65.f);
  EXPECT_FLOAT_EQ(ext->healthLeft, 35.f);
  EXPECT_FLOAT_EQ(hud->healthBarFiller->fillAmount(), 0.35f);
  EXPECT_TRUE(GameConstants::isShowingWarning);
  ext->AddHealth(10.f);
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_EQ(SkinName(), "Skin2");
}

// --- Death ----------------------------------------------------------------------------------

class HubDeath : public HubTest {};

TEST_F(HubDeath, WreckAtOnceSparksFourSecondsFailedDialogSixSecondsAfter) {
  BuildAndOpen(1, Shooting(3));
  PlayFromSetup();
  // Remembered before the blow, because the robot is switched off at once and the wreck has to
  // stand where it was.
  const glm::vec3 where = robot->transform().position();
  // Far more than the full health of 100, so a single shot is fatal.
  engine::NPCAttack::ConsumePlayerHealth.Raise(1000.f);

  EXPECT_FALSE(robot->activeSelf());
  EXPECT_TRUE(wreck->activeSelf());
  EXPECT_NEAR(glm::distance(wreck->transform().position(), where), 0.f, 1e-4f);
  EXPECT_TRUE(Playing(sound->spark));
  // The checks fall at 3.9, 4.1, 5.9 and 6.1 s after the death. Sparks and flares stop at 4 s and
  // the failed dialog opens at 6 s, two seconds after them.
  engine().RunFor(3.9f);
  EXPECT_TRUE(Playing(sound->spark));
  EXPECT_TRUE(flares->activeSelf());
  engine().RunFor(0.2f);
  EXPECT_FALSE(Playing(sound->spark));
  EXPECT_TRUE(Playing(sound->robotOff));
  EXPECT_FALSE(flares->activeSelf());
  engine().RunFor(1.8f);
  EXPECT_FALSE(Active(hud->levelFailDialogue));
  engine().RunFor(0.2f);
  EXPECT_TRUE(Active(hud->levelFailDialogue));
  EXPECT_TRUE(GameConstants::levelFailed);
}

TEST_F(HubDeath, LevelCompletedDuringTheSequenceOpensNoFailedDialog) {
  BuildAndOpen(1, Shooting(3));
  PlayFromSetup();
  engine::NPCAttack::ConsumePlayerHealth.Raise(1000.f);
  engine().RunFor(3.f);
  game::FinalSpotHandler::LevelCompleteHandler.Raise();
  // 6.5 s after the death, past the moment the failed dialog would have opened. The completion at
  // 3 s must win.
  engine().RunFor(3.5f);
  EXPECT_TRUE(Active(hud->levelCompleteDialogue));
  EXPECT_FALSE(Active(hud->levelFailDialogue));
  EXPECT_FALSE(GameConstants::levelFailed);
}

TEST_F(HubDeath, FightingLevelLeavesTheRobotAloneButStillFails) {
  BuildAndOpen(4, Fighting(2));
  // Raised directly, as there is no robot in play to be shot. The wreck stays off, but the failed
  // dialog still comes after the same six seconds.
  GpUiManager::OnRobotDied.Raise();
  EXPECT_FALSE(wreck->activeSelf());
  engine().RunFor(6.1f);
  EXPECT_TRUE(Active(hud->levelFailDialogue));
}

TEST_F(HubDeath, MissingWreckStillEndsInTheFailedDialog) {
  Build(1, Shooting(3));
  // Emptied before Open, so the death sequence meets a missing wreck. It must name the field in
  // the log and still carry on to the dialog.
  hub->robotDeathScene = nullptr;
  Open();
  engine::LogCapture log;
  GpUiManager::OnRobotDied.Raise();
  EXPECT_TRUE(log.Contains("robotDeathScene"));
  engine().RunFor(6.1f);
  EXPECT_TRUE(Active(hud->levelFailDialogue));
}

// --- Controls -------------------------------------------------------------------------------

class HubControls : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    BuildAndOpen(1, Shooting(3));
  }
};

TEST_F(HubControls, EquipPulseShowsCombatForATenthOfASecond) {
  GpUiManager::OnEquipWeaponPressed.Raise();
  EXPECT_TRUE(ctrl->doCombat);
  // 0.08 s and then 0.13 s bracket the pulse of a tenth of a second.
  engine().RunFor(0.08f);
  EXPECT_TRUE(ctrl->doCombat);
  engine().RunFor(0.05f);
  EXPECT_FALSE(ctrl->doCombat);
}

TEST_F(HubControls, TwoEquipPressesWithinATenthEndWhereTheyStarted) {
  GpUiManager::OnEquipWeaponPressed.Raise();
  engine().RunFor(0.05f);
  GpUiManager::OnEquipWeaponPressed.Raise();
  // The second press undoes the first at once. The check 0.2 s later comes after both pulses have
  // run out and shows that their endings do not leave combat switched on.
  EXPECT_FALSE(ctrl->doCombat);
  engine().RunFor(0.2f);
  EXPECT_FALSE(ctrl->doCombat);
}

TEST_F(HubControls, FlyButtonTakesOffAndLandsAndTheHudFollows) {
  engine().RunFor(0.5f);  // settle on the ground
  GpUiManager::OnFlyPressed.Raise();
  // Take-off spreads over several frames and the HUD hears of it afterwards, so this waits for
  // both for at most a second.
  ASSERT_TRUE(engine().RunUntil([&] { return ctrl->PlayerState() && hud->isFlying(); }, 1.f));
  GpUiManager::OnFlyPressed.Raise();
  ASSERT_TRUE(engine().RunUntil([&] { return !ctrl->PlayerState(); }, 1.f));
  // The robot's state changes first; the HUD gets a little longer to follow.
  engine().RunFor(0.2f);
  EXPECT_FALSE(hud->isFlying());
}

TEST_F(HubControls, JoystickDisableAndStopFlyingActOnTheRobot) {
  ctrl->h = 0.7f;
  ctrl->v = -0.4f;
  GpUiManager::DisableJoyStick.Raise();
  EXPECT_EQ(ctrl->h, 0.f);
  EXPECT_EQ(ctrl->v, 0.f);
  // Made non-zero again so that the tutorial's event, a separate subscription, has something to
  // clear.
  ctrl->h = 0.5f;
  game::TutorialHandler::DisableJoyStick.Raise();
  EXPECT_EQ(ctrl->h, 0.f);
}

TEST_F(HubControls, FireAndRocketButtonsReachTheWeapons) {
  GpUiManager::OnFirePressed.Raise(true);
  EXPECT_TRUE(gun->gunStartFiring);
  GpUiManager::OnFirePressed.Raise(false);
  EXPECT_FALSE(gun->gunStartFiring);

  // Switched on by hand instead of waiting for the level's timetable to bring the weapons out.
  rocketLauncher->SetActive(true);
  GpUiManager::OnRocketFirePressed.Raise();
  EXPECT_FALSE(hud->rocketLauncherButton->interactable) << "the launcher locked its button";
  // Just past the ten seconds for which a launch keeps the button locked.
  engine().RunFor(10.1f);
  EXPECT_TRUE(hud->rocketLauncherButton->interactable);
}

TEST_F(HubControls, CameraLimitsFromTheMinigunEvent) {
  // The first argument becomes the lower angle and the second the upper; the differing values
  // would expose a swap.
  game::MiniGun_FireScript_Handler::SetYAxis.Raise(-20, 35);
  EXPECT_EQ(heroCam->minAngleY, -20);
  EXPECT_EQ(heroCam->maxAngleY, 35);
}

class HubFightingGuards : public HubTest {};

TEST_F(HubFightingGuards, JoystickAndStopFlyingChangeNothingOnAFightingLevel) {
  BuildAndOpen(4, Fighting(2));
  // The robot's controller is not taken on a fighting level; the guards must not even try.
  engine::LogCapture log;
  GpUiManager::DisableJoyStick.Raise();
  GpUiManager::StopRobotFlying.Raise();
  game::TutorialHandler::DisableJoyStick.Raise();
  // A callback that fails on an empty reference is logged as an error, so a count of 0 shows the
  // guards returned before using the robot.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
  EXPECT_FALSE(robot->activeSelf());
}

// --- Damage both ways -----------------------------------------------------------------------

class HubDamage : public HubTest {
 protected:
  // Opens a shooting level with one enemy, whose CharacterDamage is kept so that tests can set its
  // hit points and read the loss.
  void SetUp() override {
    HubTest::SetUp();
    BuildAndOpen(1, Shooting(3));
    enemy = &Enemy("Drone");
    damage = enemy->Get<engine::CharacterDamage>();
  }
  SceneObject* enemy = nullptr;
  engine::CharacterDamage* damage = nullptr;
};

TEST_F(HubDamage, EachBulletHitDealsThreeToSevenWholePoints) {
  // 400 hits of at most 7 take 2800 points, so the enemy survives the whole loop. A float still
  // holds whole numbers of this size exactly, which the whole-point check depends on.
  damage->hitPoints = 1e6f;
  std::set<int> seen;
  // The damage is random, so many hits are needed before all five values can be expected to turn
  // up.
  for (int i = 0; i < 400; ++i) {
    const float before = damage->hitPoints;
    game::MiniGun_FireScript_Handler::GunBulletsFired.Raise(enemy);
    const float dealt = before - damage->hitPoints;
    ASSERT_EQ(dealt, static_cast<float>(static_cast<int>(dealt))) << "whole points only";
    seen.insert(static_cast<int>(dealt));
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST_F(HubDamage, RocketHitRemovesTheMissileAndDealsTwoHundred) {
  // 500 - 200 = 300: enough is left for the enemy to survive, so the exact loss can be read.
  damage->hitPoints = 500.f;
  SceneObject& rocket = Scene::Create("Rocket");
  auto& missile = rocket.Add<game::HomingMissile_Launcher>();
  rocketLauncher->SetActive(true);  // the missile looks its launcher up when it starts
  engine::Ref<SceneObject> rocketRef(rocket);
  game::HomingMissile_Launcher::RocketFired.Raise(enemy, &missile);
  EXPECT_FLOAT_EQ(damage->hitPoints, 300.f);
  // The missile is removed from the scene by the next step, after which the Ref reads null.
  engine().Step();
  EXPECT_EQ(rocketRef.get(), nullptr);
}

TEST_F(HubDamage, HitOnSomethingWithoutEnemyDamageIsIgnored) {
  SceneObject& lamp = Scene::Create("Lamp");
  engine::LogCapture log;
  for (int frame = 0; frame < 30; ++frame)
    game::MiniGun_FireScript_Handler::GunBulletsFired.Raise(&lamp);
  // A hit without a target must be ignored as well, and it adds nothing to the count of messages
  // below.
  game::MiniGun_FireScript_Handler::GunBulletsFired.Raise(nullptr);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count("has no CharacterDamage"), 1) << "said once, not every frame";
}

TEST_F(HubDamage, EnemyShotsLowerTheRobotsHealthAndTheBar) {
  PlayFromSetup();
  engine::NPCAttack::ConsumePlayerHealth.Raise(12.f);
  // 100 - 12 = 88, and the bar shows the same value as a fraction, 0.88.
  EXPECT_FLOAT_EQ(ext->healthLeft, 88.f);
  EXPECT_FLOAT_EQ(hud->healthBarFiller->fillAmount(), 0.88f);
}

// --- Landing and leaving --------------------------------------------------------------------

class HubLanding : public HubTest {};

TEST_F(HubLanding, DustForHalfASecondAndOneLightShake) {
  BuildAndOpen(1, Shooting(3));
  engine::LogCapture log;
  game::HeroControllerExtension::OnLandingEffect.Raise();
  EXPECT_TRUE(log.Contains("ShakingCam"));
  EXPECT_TRUE(dust->activeSelf());
  EXPECT_TRUE(shake->isShakeRunning);
  // 0.45 s and then 0.55 s bracket the half second of dust.
  engine().RunFor(0.45f);
  EXPECT_TRUE(dust->activeSelf());
  engine().RunFor(0.1f);
  EXPECT_FALSE(dust->activeSelf());
}

TEST_F(HubLanding, WithoutACameraShakerTheDustStillSettles) {
  Build(1, Shooting(3));
  // Swapped in between Build and Open, so the hub looks for a shaker on a camera that has none.
  // The landing must still switch the dust off.
  hub->playerCam = &Scene::Create("CameraWithoutShaker");
  Open();
  game::HeroControllerExtension::OnLandingEffect.Raise();
  engine().RunFor(0.6f);
  EXPECT_FALSE(dust->activeSelf());
}

class HubLeaving : public HubTest {};

TEST_F(HubLeaving, NextShowsTheLoadingCoverAndLoadsLoading) {
  BuildAndOpen(3, Shooting(1));
  PlayFromSetup();
  // Completing the level opens the dialog that holds the next button, so it has to come before the
  // press.
  game::FinalSpotHandler::LevelCompleteHandler.Raise();
  ASSERT_TRUE(engine::UiInteraction::PressButton("NextButton"));
  EXPECT_TRUE(Active(hud->dummyLoading));
  EXPECT_TRUE(GameConstants::TakeToSs);
  engine().Step();
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
}

TEST_F(HubLeaving, WithoutAHudTheLevelIsStillLeft) {
  Build(1, Shooting(3));
  // Without the HUD there is no cover to show. The missing field is named in the log, and the
  // loading of the next scene must not depend on it.
  hub->gpUiManager = nullptr;
  Open();
  engine::LogCapture log;
  game::LevelEndHandler::OnRestartPressed.Raise();
  engine().Step();
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
  EXPECT_TRUE(log.Contains("gpUiManager"));
}

TEST_F(HubLeaving, MissingHudFailsOneCallbackNamingTheField) {
  Build(1, Shooting(3));
  hub->gpUiManager = nullptr;
  Open();
  engine::LogCapture log;
  game::LevelHandler::SetLevelType.Raise(2);
  // The hub stores the type before it passes it to the HUD, so the value is kept although the rest
  // of the callback fails.
  EXPECT_EQ(hub->currentLevelType(), 2);
  // One failing callback gives one error, and the message names the empty field.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("gpUiManager"));
}

}  // namespace
}  // namespace hubtest
