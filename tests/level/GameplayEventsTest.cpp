// Every gameplay event is declared on its class under its own name, so raisers and listeners of
// any subsystem meet on the same list, and the trace names each raise correctly.
#include <gtest/gtest.h>

#include <string>

#include "hero/HeroControllerExtension.h"
#include "hero/HeroCtrl.h"
#include "hero/HomingMissile_Launcher.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hud/GpUiManager.h"
#include "hud/LevelEndHandler.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "level/DropPerson.h"
#include "level/FinalSpotHandler.h"
#include "level/LevelHandler.h"
#include "level/PickUpHandler.h"
#include "menus/DailyRewardManager.h"
#include "missions/AccidentHandler.h"
#include "missions/AmbulanceHandler.h"
#include "missions/BeatingInnocenthandler.h"
#include "missions/HiestHandler.h"
#include "missions/KidnapedSceneHandler.h"
#include "missions/PersonHitHandler.h"
#include "missions/PushPerson_RoofTop.h"
#include "missions/RobotBattleHandler.h"
#include "missions/RoofTopFireHandler.h"
#include "missions/TriosLevelHandler.h"
#include "missions/TutorialHandler.h"
#include "missions/atmhack_script.h"
#include "missions/petrolPumpBlastHandler.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/NPCAttack.h"

namespace {

// One row of the table: an event object and the two strings it must report about itself. Rows are
// written as plain brace lists, so the member order here is the order of the values in a row;
// swapping cls and name would still compile but exchange the expectations.
struct Declared {
  // Held by reference to the base type, so one array can take events whatever their concrete type,
  // and the checks read the very static object that raisers and listeners use, not a copy. A
  // reference must be bound when the row is created, so a row without an event does not compile.
  const engine::EventBase& event;
  // Expected class name, spelled exactly as in the code: BeatingInnocenthandler keeps its
  // lower-case h. The namespace is not part of it, so engine::CharacterDamage is expected to
  // report just CharacterDamage.
  const char* cls;
  // Expected member name. It does not identify an event by itself: twelve classes in the table
  // declare ShowLevelObjective and two declare OnRestartPressed, so the pair with cls is what has
  // to match.
  const char* name;
};

// Compares what an event says about itself with a hand-written table. Nothing is raised and no
// scene is built, so a failure here concerns an event's declaration or its row, not the listeners.
TEST(GameplayEventsTest, EveryEventCarriesItsClassAndName) {
  // The array takes its length from its rows. They are sorted by class and then by member, with
  // the lower-case class names last, which makes a missing or doubled row easy to spot.
  const Declared all[] = {
      {game::AccidentHandler::ShowLevelObjective, "AccidentHandler", "ShowLevelObjective"},
      {game::AmbulanceHandler::ShowLevelObjective, "AmbulanceHandler", "ShowLevelObjective"},
      {game::BeatingInnocenthandler::ShowLevelObjective, "BeatingInnocenthandler",
       "ShowLevelObjective"},
      {engine::CharacterDamage::EnemyKilled, "CharacterDamage", "EnemyKilled"},
      {game::DailyRewardManager::OnClaimReward, "DailyRewardManager", "OnClaimReward"},
      {game::DropPerson::OnDropingPosition, "DropPerson", "OnDropingPosition"},
      {game::FinalSpotHandler::LevelCompleteHandler, "FinalSpotHandler", "LevelCompleteHandler"},
      {game::GpUiManager::CancelWarning, "GpUiManager", "CancelWarning"},
      {game::GpUiManager::DisableJoyStick, "GpUiManager", "DisableJoyStick"},
      {game::GpUiManager::OnEquipWeaponPressed, "GpUiManager", "OnEquipWeaponPressed"},
      {game::GpUiManager::OnFirePressed, "GpUiManager", "OnFirePressed"},
      {game::GpUiManager::OnFlyPressed, "GpUiManager", "OnFlyPressed"},
      {game::GpUiManager::OnPickUpPressed, "GpUiManager", "OnPickUpPressed"},
      {game::GpUiManager::OnRobotDied, "GpUiManager", "OnRobotDied"},
      {game::GpUiManager::OnRocketFirePressed, "GpUiManager", "OnRocketFirePressed"},
      {game::GpUiManager::ShowWarning, "GpUiManager", "ShowWarning"},
      {game::GpUiManager::StopRobotFlying, "GpUiManager", "StopRobotFlying"},
      {game::HeroControllerExtension::HasPickedUpPerson, "HeroControllerExtension",
       "HasPickedUpPerson"},
      {game::HeroControllerExtension::NormalizedHealthLeft, "HeroControllerExtension",
       "NormalizedHealthLeft"},
      {game::HeroControllerExtension::OnLandingEffect, "HeroControllerExtension",
       "OnLandingEffect"},
      {game::HeroControllerExtension::OnSetPosition, "HeroControllerExtension", "OnSetPosition"},
      {game::HeroControllerExtension::SwitchPersons, "HeroControllerExtension", "SwitchPersons"},
      {game::HeroCtrl::RobotFlyingStopped, "HeroCtrl", "RobotFlyingStopped"},
      {game::HiestHandler::ShowLevelObjective, "HiestHandler", "ShowLevelObjective"},
      {game::HomingMissile_Launcher::RocketFired, "HomingMissile_Launcher", "RocketFired"},
      {game::KidnapedSceneHandler::ShowLevelObjective, "KidnapedSceneHandler",
       "ShowLevelObjective"},
      {game::LauncherMechanics_Handler::SetRocketButton, "LauncherMechanics_Handler",
       "SetRocketButton"},
      {game::LevelEndHandler::OnNextPressed, "LevelEndHandler", "OnNextPressed"},
      {game::LevelEndHandler::OnRestartPressed, "LevelEndHandler", "OnRestartPressed"},
      {game::LevelHandler::SetEnemiesToKill, "LevelHandler", "SetEnemiesToKill"},
      {game::LevelHandler::SetLevelObjectiveText, "LevelHandler", "SetLevelObjectiveText"},
      {game::LevelHandler::SetLevelType, "LevelHandler", "SetLevelType"},
      {game::LevelHandler::SetPickUpPosition, "LevelHandler", "SetPickUpPosition"},
      {game::LevelHandler::SetStartPosition, "LevelHandler", "SetStartPosition"},
      {game::LevelHandler::ShowWeaponary, "LevelHandler", "ShowWeaponary"},
      {game::MiniGun_FireScript_Handler::GunBulletsFired, "MiniGun_FireScript_Handler",
       "GunBulletsFired"},
      {game::MiniGun_FireScript_Handler::SetYAxis, "MiniGun_FireScript_Handler", "SetYAxis"},
      {engine::NPCAttack::ConsumePlayerHealth, "NPCAttack", "ConsumePlayerHealth"},
      {game::ObjectiveDialogueHandler::ShowControls, "ObjectiveDialogueHandler", "ShowControls"},
      {game::PauseHandler::OnRestartPressed, "PauseHandler", "OnRestartPressed"},
      {game::PauseHandler::ShowGameControls, "PauseHandler", "ShowGameControls"},
      {game::PersonHitHandler::ShowLevelObjective, "PersonHitHandler", "ShowLevelObjective"},
      {game::PickUpHandler::OnPickingPosition, "PickUpHandler", "OnPickingPosition"},
      {game::PushPerson_RoofTop::ShowLevelObjective, "PushPerson_RoofTop", "ShowLevelObjective"},
      {game::RobotBattleHandler::SetEnemiesToKill, "RobotBattleHandler", "SetEnemiesToKill"},
      {game::RobotBattleHandler::ShowLevelObjective, "RobotBattleHandler", "ShowLevelObjective"},
      {game::RoofTopFireHandler::ShowLevelObjective, "RoofTopFireHandler", "ShowLevelObjective"},
      {game::TriosLevelHandler::OnExitPickingPosition, "TriosLevelHandler",
       "OnExitPickingPosition"},
      {game::TriosLevelHandler::SetPickUpPosition, "TriosLevelHandler", "SetPickUpPosition"},
      {game::TriosLevelHandler::ShowLevelObjective, "TriosLevelHandler", "ShowLevelObjective"},
      {game::TutorialHandler::DisableJoyStick, "TutorialHandler", "DisableJoyStick"},
      {game::TutorialHandler::LevelCompleteHandler, "TutorialHandler", "LevelCompleteHandler"},
      {game::atmhack_script::ShowLevelObjective, "atmhack_script", "ShowLevelObjective"},
      {game::petrolPumpBlastHandler::ShowLevelObjective, "petrolPumpBlastHandler",
       "ShowLevelObjective"},
  };
  // The checks in the loop are EXPECT, not ASSERT, so a wrong row is reported and the walk goes on
  // to the remaining rows.
  for (const Declared& d : all) {
    // The conversion to std::string makes this a comparison of characters. Two plain char pointers
    // given to EXPECT_EQ would be compared by address.
    EXPECT_EQ(std::string(d.event.className()), d.cls);
    // Catches a name copied from a neighbour: if OnFlyPressed reported OnFirePressed, the class
    // check would pass and this one would fail.
    EXPECT_EQ(std::string(d.event.eventName()), d.name);
  }
  // Pins the number of rows, so a row cannot be dropped unnoticed. Adding an event means adding
  // its row and raising this number, to 55 for the next one. The u suffix keeps the comparison
  // with the unsigned std::size free of mixed signs.
  EXPECT_EQ(std::size(all), 54u);
}

}  // namespace
