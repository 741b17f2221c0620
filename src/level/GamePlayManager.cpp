/*
 * Connects the parts of a level, which report through static events, to the hero, the HUD and the
 * level scripts that must answer. Level setup sends the type, the start point and the number of
 * enemies; kills then count up to that number, and reaching it wins the level, calls the next wave
 * or hands over to a script. In a fighting level punchingCharacter stands in for the robot and the
 * robot's cached components stay empty, so several handlers check IsFightingLevel first. Leaving
 * by any dialog ends in LeaveLevel.
 */
#include "level/GamePlayManager.h"

#include "audio/SoundManager.h"
#include "hero/HeroCamera.h"
#include "hero/HeroControllerExtension.h"
#include "hero/HeroCtrl.h"
#include "hero/HomingMissile_Launcher.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/ShakeCamera.h"
#include "hud/GpUiManager.h"
#include "hud/LevelEndHandler.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "level/DropPerson.h"
#include "level/FinalSpotHandler.h"
#include "level/LevelHandler.h"
#include "level/PersonSwitchingHandler.h"
#include "level/PickUpHandler.h"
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
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "state/GameConstants.h"

namespace game {

namespace {
// Null when there is no sound manager; callers test it, so the level goes on in silence.
SoundManager* Sound() { return SoundManager::instance.get(); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void GamePlayManager::Awake() {
  // Makes the handler callable by its name, the way CallScript reaches the level scripts.
  Expose("LevelCompleteHandler", &GamePlayManager::LevelCompleteHandler);
  engine::Log::Debug(std::to_string(GameConstants::currentRobot) + "selected robot");

  // Each step on its own, so that one missing reference does not also cost the robot its skin.
  engine::SafeCall(*this, "Awake (hero components)", [this] {
    // Without a level handler, or in a fighting level, the robot's components are not looked up.
    // The handlers that use them must allow for empty references there.
    if (!LevelHandler::instance.get() || IsFightingLevel()) return;
    engine::SceneObject& robot = myPlayer.Require();
    playerController_ = robot.Get<HeroCtrl>();
    playerControllerExtension_ = robot.Get<HeroControllerExtension>();
    playerCamera_ = robot.Get<HeroCamera>();
    camObj_ = playerCam->Get<ShakeCamera>();
  });
  engine::SafeCall(*this, "Awake (robot skin)", [this] {
    std::shared_ptr<engine::Texture> skin = NormalSkin();
    if (!skin) {
      engine::Log::Error("GamePlayManager: no robot texture for robot " +
                         std::to_string(GameConstants::currentRobot) + " (" +
                         std::to_string(robotTextures.size()) + " skins set)");
      return;
    }
    SetTexture(skin);
    engine::Log::Debug("Value send by " + skin->name());
  });
}

void GamePlayManager::OnEnable() {
  // A fighter that was not set is looked up by tag before the subscriptions begin, because placing
  // the hero in a fighting level requires it.
  if (!punchingCharacter.get()) {
    engine::Log::Error("worked");
    punchingCharacter = engine::Scene::FindWithTag("Player");
  }
  Subscriptions(true);
}

// The events are static and outlive this component, so its handlers have to come off them when it
// is switched off.
void GamePlayManager::OnDisable() { Subscriptions(false); }

// The first refresh waits a little; later ones come with each new enemy total or counted kill.
void GamePlayManager::Start() { StartRoutine(EnemyBarRefresh(kFirstEnemyBarRefresh)); }

// One table serves both directions: true links each pair and false unlinks the same pair. A
// handler added here is therefore removed again without a second list to keep in step.
void GamePlayManager::Subscriptions(bool on) {
  using Self = GamePlayManager;
  // Level setup.
  Link(on, LevelHandler::SetLevelType, &Self::SetLevelType);
  Link(on, LevelHandler::SetLevelObjectiveText, &Self::SetLevelObjectiveText);
  Link(on, LevelHandler::ShowWeaponary, &Self::ShowWeaponary);
  Link(on, LevelHandler::SetStartPosition, &Self::SetStartPosition);
  Link(on, LevelHandler::SetPickUpPosition, &Self::SetPickUpPosition);
  Link(on, LevelHandler::SetEnemiesToKill, &Self::SetEnemiesToKill);
  // A battle script sends its totals to the same setter as the level handler, so a later wave can
  // replace the number of enemies.
  Link(on, RobotBattleHandler::SetEnemiesToKill, &Self::SetEnemiesToKill);
  // The twelve opening scenes that end by showing the objective (the ATM robbery's too, which
  // would otherwise end with no objective at all).
  Link(on, RobotBattleHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, TriosLevelHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, HiestHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, KidnapedSceneHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, AccidentHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, petrolPumpBlastHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, AmbulanceHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, BeatingInnocenthandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, PushPerson_RoofTop::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, PersonHitHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, RoofTopFireHandler::ShowLevelObjective, &Self::ShowLevelObjective);
  Link(on, atmhack_script::ShowLevelObjective, &Self::ShowLevelObjective);
  // HUD controls and warnings.
  Link(on, GpUiManager::OnFlyPressed, &Self::OnFlyPressed);
  Link(on, GpUiManager::OnFirePressed, &Self::OnFirePressed);
  Link(on, GpUiManager::OnEquipWeaponPressed, &Self::OnEquipWeaponPressed);
  Link(on, GpUiManager::OnRocketFirePressed, &Self::OnRocketFirePressed);
  Link(on, GpUiManager::OnPickUpPressed, &Self::OnPickUpPressed);
  Link(on, GpUiManager::DisableJoyStick, &Self::DisableJoyStick);
  Link(on, TutorialHandler::DisableJoyStick, &Self::DisableJoyStick);
  Link(on, GpUiManager::StopRobotFlying, &Self::StopRobotFlying);
  Link(on, GpUiManager::ShowWarning, &Self::ShowWarning);
  Link(on, GpUiManager::CancelWarning, &Self::CancelWarning);
  Link(on, GpUiManager::OnRobotDied, &Self::OnRobotDied);
  // Hero, weapons, enemies.
  Link(on, LauncherMechanics_Handler::SetRocketButton, &Self::SetRocketButton);
  Link(on, HeroControllerExtension::NormalizedHealthLeft, &Self::NormalizedHealthLeft);
  Link(on, HeroControllerExtension::HasPickedUpPerson, &Self::HasPickedUpPerson);
  Link(on, HeroControllerExtension::SwitchPersons, &Self::SwitchPersons);
  Link(on, HeroControllerExtension::OnLandingEffect, &Self::OnLandingEffect);
  Link(on, HeroControllerExtension::OnSetPosition, &Self::OnSetPosition);
  Link(on, engine::NPCAttack::ConsumePlayerHealth, &Self::ConsumePlayerHealth);
  Link(on, MiniGun_FireScript_Handler::GunBulletsFired, &Self::GunBulletsFired);
  Link(on, MiniGun_FireScript_Handler::SetYAxis, &Self::SetYAxis);
  Link(on, HomingMissile_Launcher::RocketFired, &Self::RocketFired);
  Link(on, engine::CharacterDamage::EnemyKilled, &Self::EnemyKilled);
  Link(on, HeroCtrl::RobotFlyingStopped, &Self::RobotFlyingStopped);
  // Dialogs and markers.
  Link(on, ObjectiveDialogueHandler::ShowControls, &Self::ShowControls);
  // Closing the pause dialog and closing the objective dialog give the controls back through the
  // same handler.
  Link(on, PauseHandler::ShowGameControls, &Self::ShowControls);
  Link(on, PickUpHandler::OnPickingPosition, &Self::OnPickingPosition);
  Link(on, FinalSpotHandler::LevelCompleteHandler, &Self::LevelCompleteHandler);
  Link(on, LevelEndHandler::OnNextPressed, &Self::OnNextPressed);
  Link(on, LevelEndHandler::OnRestartPressed, &Self::OnRestartPressed);
  Link(on, PauseHandler::OnRestartPressed, &Self::OnRestartPressed);
  // The tutorial has its own ending in the HUD and does not pass through LevelCompleteHandler.
  Link(on, TutorialHandler::LevelCompleteHandler, &Self::TutuorialEnd);
  // Gang levels.
  Link(on, TriosLevelHandler::OnExitPickingPosition, &Self::OnExitPickingPosition);
  // A gang script can replace the pick-up point that the level handler gave earlier.
  Link(on, TriosLevelHandler::SetPickUpPosition, &Self::SetPickUpPosition);
  Link(on, DropPerson::OnDropingPosition, &Self::OnDropingPosition);
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool GamePlayManager::IsFightingLevel() const {
  // The running instance is asked first and the field second. With no handler or no model the
  // answer is false, so callers take the robot's branch.
  LevelHandler* handler = LevelHandler::instance.get();
  if (!handler) handler = levelHandler.get();
  if (!handler) return false;
  LevelModel* model = handler->levelModel.get();
  return model && model->isFightingLevel;
}

LevelHandler& GamePlayManager::Levels() const {
  // Here the field comes first and the instance is the fallback, the reverse of IsFightingLevel.
  if (LevelHandler* handler = levelHandler.get()) return *handler;
  if (LevelHandler* handler = LevelHandler::instance.get()) return *handler;
  return levelHandler.Require();  // names the missing field
}

engine::SceneObject& GamePlayManager::Hero() const {
  // The one place that chooses between fighter and robot for the pick-up moves; the chosen
  // reference must be set.
  return IsFightingLevel() ? punchingCharacter.Require() : myPlayer.Require();
}

void GamePlayManager::PlaceAt(engine::SceneObject& hero, const engine::Transform& point) {
  // Takes over the point's position and rotation; the hero's scale is left alone.
  hero.transform().SetPosition(point.position());
  hero.transform().SetRotation(point.rotation());
}

std::shared_ptr<engine::Texture> GamePlayManager::NormalSkin() const {
  const int robot = GameConstants::currentRobot;
  // With three skins, robots 0 to 2 have one, while -1 and 3 give null. The negative test comes
  // before the cast to an unsigned type.
  if (robot < 0 || static_cast<std::size_t>(robot) >= robotTextures.size()) return nullptr;
  return robotTextures[static_cast<std::size_t>(robot)];
}

void GamePlayManager::PutNormalSkin() {
  // A robot without a skin leaves the material as it is, since SetTexture is not called.
  if (std::shared_ptr<engine::Texture> skin = NormalSkin()) SetTexture(std::move(skin));
}

void GamePlayManager::DamageEnemy(engine::SceneObject* enemy, float damage) {
  if (!enemy) {
    engine::Log::Warning("GamePlayManager: a hit was reported without an enemy");
    return;
  }
  // The hit object may be a limb or another child, so the search goes up through its parents to
  // the one that takes damage.
  auto* target = enemy->GetInParent<engine::CharacterDamage>();
  if (!target) {
    // The minigun reports a hit every frame it rests on a target: say it once.
    if (!reportedEnemyWithoutDamage_)
      engine::Log::Warning("GamePlayManager: '" + enemy->name() +
                           "' was hit but has no CharacterDamage to take it");
    reportedEnemyWithoutDamage_ = true;
    return;
  }
  // The robot is passed as the source of the hit when there is one; without it the damage still
  // counts.
  engine::SceneObject* robot = myPlayer.get();
  target->ApplyDamage(damage, glm::vec3(0.f), glm::vec3(0.f), robot ? &robot->transform() : nullptr,
                      true, false, nullptr, 0.f);
}

void GamePlayManager::UpdateEnemyBarNow() {
  // Reads as kills over total, such as "3/10".
  gpUiManager->UpdateEnemyBar(std::to_string(enemiesKilledSoFar_) + "/" +
                              std::to_string(totalEnemiesToKill_));
}

// Calls a script's method by its exposed name, so scripts of different classes share one path. An
// empty reference stops at Require, while a method the script does not offer is only logged. The
// name is a plain string, so renaming a method in a script means changing it here too.
template <class Script>
void GamePlayManager::CallScript(const engine::Ref<Script>& script, const char* method) {
  Script& target = script.Require();
  if (!target.CallExposed(method))
    engine::Log::Error("GamePlayManager: " + target.typeName() + " on '" +
                       target.gameObject().name() + "' (" + script.name() + ") offers no " +
                       method);
}

// ---------------------------------------------------------------------------------------------
// Setters

void GamePlayManager::SetFlying(bool check) { gpUiManager->SetFlying(check); }

void GamePlayManager::SetGamePaused(bool check) { gpUiManager->SetGamePaused(check); }

void GamePlayManager::SetTexture(std::shared_ptr<engine::Texture> texture) {
  // Checked here because robotMaterial is tested as a plain pointer, and the error then names the
  // field.
  if (!robotMaterial) throw engine::MissingReference("robotMaterial");
  robotMaterial->SetMainTexture(std::move(texture));
}

// ---------------------------------------------------------------------------------------------
// Level setup

void GamePlayManager::SetLevelType(int type) {
  // Kept as well as passed on: EnemyKilled reads it to choose between winning the level and
  // handing over to a script.
  currentLevelType_ = type;
  gpUiManager->SetLevelType(type);
}

void GamePlayManager::SetLevelObjectiveText(std::string text) {
  gpUiManager->ShowObjectiveDialogue(text);
}

void GamePlayManager::ShowWeaponary() { playerControllerExtension_->ShowWeaponary(); }

void GamePlayManager::SetStartPosition(engine::Transform* startPoint) {
  // Refused before anything moves or a camera changes.
  if (!startPoint) throw engine::MissingReference("startPoint");
  if (IsFightingLevel()) {
    PlaceAt(punchingCharacter.Require(), *startPoint);
    // A fighting level swaps the robot's camera for the third-person one; the other branch only
    // switches the robot's camera on.
    playerCam->SetActive(false);
    thirdPersonCamera->SetActive(true);
  } else {
    PlaceAt(myPlayer.Require(), *startPoint);
    playerCam->SetActive(true);
  }
}

void GamePlayManager::SetPickUpPosition(engine::Transform* pickPoint) {
  // Only remembered here. OnPickingPosition and OnSetPosition read it later, so a null point shows
  // up at their Require and not at this call.
  pickingUpPosition_ = pickPoint;
}

void GamePlayManager::SetEnemiesToKill(int enemyCount) {
  // Replaces the total and leaves the kill count alone; EnemyKilled resets that count itself
  // between waves.
  totalEnemiesToKill_ = enemyCount;
  StartRoutine(EnemyBarRefresh(0.f));
}

void GamePlayManager::ShowLevelObjective() { Levels().SetObjectiveText(); }

engine::Routine GamePlayManager::EnemyBarRefresh(float wait) {
  // A wait of zero skips the pause, so SetEnemiesToKill shows its total without the delay that
  // Start asks for.
  if (wait > 0.f) co_await engine::Seconds(wait);
  UpdateEnemyBarNow();
}

// ---------------------------------------------------------------------------------------------
// Controls

void GamePlayManager::OnFlyPressed() {
  HeroCtrl& hero = playerController_.Require();
  if (hero.PlayerState())
    hero.StopFlying();
  else
    hero.StartFlying();
  // Asks the hero again instead of assuming the switch worked, so the HUD shows the state it is
  // really in.
  gpUiManager->SetFlying(hero.PlayerState());
}

void GamePlayManager::OnFirePressed(bool check) { miniGunFireHandler->fireButton_State(check); }

void GamePlayManager::OnEquipWeaponPressed() {
  HeroCtrl& hero = playerController_.Require();
  // The flag acts as a short press: it flips now and CombatPulse flips it back.
  hero.doCombat = !hero.doCombat;
  StartRoutine(CombatPulse());
}

engine::Routine GamePlayManager::CombatPulse() {
  co_await engine::Seconds(kCombatPulseSeconds);
  // Flips instead of clearing. Two quick presses from false go true, false, true, false, so the
  // flag still ends where it began.
  playerController_->doCombat = !playerController_->doCombat;
}

void GamePlayManager::OnRocketFirePressed() { rocketLauncherHandler->rocketLauncher_Clicked(); }

void GamePlayManager::DisableJoyStick() {
  // Fighting levels cache no robot controller, so the Require below would fail there.
  if (IsFightingLevel()) return;
  HeroCtrl& hero = playerController_.Require();
  // Clears the last stick values, which the robot would otherwise keep as its input.
  hero.h = 0.f;
  hero.v = 0.f;
}

void GamePlayManager::StopRobotFlying() {
  if (IsFightingLevel()) return;
  playerController_->StopFlying();
}

void GamePlayManager::RobotFlyingStopped() {
  // The hero can stop flying without the fly button, so the HUD is brought into line from here.
  gpUiManager->SetFlying(playerController_->PlayerState());
}

// ---------------------------------------------------------------------------------------------
// Low-health warning

void GamePlayManager::ShowWarning() {
  // A warning already running is left alone; repeated reports would otherwise start a second flash
  // routine over the first.
  if (GameConstants::isShowingWarning) return;
  GameConstants::isShowingWarning = true;
  if (SoundManager* s = Sound()) s->PlayWarningBeepSound(true);
  // The handle is kept so that CancelWarning can stop the flashing in mid-round.
  flashRoutine_ = StartRoutine(WarningFlash());
  // A timer left over from an earlier warning would cut this one's beep short.
  StopRoutine(beepRoutine_);
  beepRoutine_ = StartRoutine(WarningBeepTimer());
}

engine::Routine GamePlayManager::WarningFlash() {
  // A round takes two flash intervals, death texture and then normal skin. The flag is read only
  // between rounds, so a loop that ends by itself ends on the normal skin.
  while (GameConstants::isShowingWarning) {
    co_await engine::Seconds(kFlashInterval);
    SetTexture(robotDeathTexture);
    co_await engine::Seconds(kFlashInterval);
    PutNormalSkin();
  }
}

engine::Routine GamePlayManager::WarningBeepTimer() {
  // Ends the beep alone; the flashing goes on until the warning is cancelled.
  co_await engine::Seconds(kWarningBeepSeconds);
  if (SoundManager* s = Sound()) s->PlayWarningBeepSound(false);
}

void GamePlayManager::CancelWarning() {
  GameConstants::isShowingWarning = false;
  if (SoundManager* s = Sound()) s->PlayWarningBeepSound(false);
  // The routine may be stopped while the death texture is on, so the normal skin is put back after
  // it, not before.
  StopRoutine(flashRoutine_);
  flashRoutine_ = 0;
  PutNormalSkin();
}

// ---------------------------------------------------------------------------------------------
// Death sequence

void GamePlayManager::OnRobotDied() {
  // A missing wreck must not also cost the player the failed dialog.
  engine::SafeCall(*this, "OnRobotDied (wreck)", [this] {
    // Returns from this step only: a fighting level has no robot to swap for a wreck, but
    // DeathRoutine below still runs.
    if (IsFightingLevel()) return;
    engine::SceneObject& robot = myPlayer.Require();
    engine::SceneObject& wreck = robotDeathScene.Require();
    // The wreck takes the robot's place before it is switched on, so it appears where the robot
    // stood.
    PlaceAt(wreck, robot.transform());
    robot.SetActive(false);
    wreck.SetActive(true);
  });
  StartRoutine(DeathRoutine());
}

// Runs the death as a timeline: sparks, then the power-down sound with the flares put out, then
// the failed dialog. The sound manager is fetched afresh after each wait, because it may have gone
// in the meantime.
engine::Routine GamePlayManager::DeathRoutine() {
  if (SoundManager* s = Sound()) s->PlaySparkSound(true);
  co_await engine::Seconds(kSparkSeconds);
  if (SoundManager* s = Sound()) {
    s->PlaySparkSound(false);
    s->PlayRobotOffSound(true);
  }
  if (engine::SceneObject* flares = flareParticles.get())
    flares->SetActive(false);
  else
    engine::Log::Error("GamePlayManager: no flareParticles to put out on the wreck");
  co_await engine::Seconds(kWreckToFailSeconds);
  // The robot powers down audibly until the dialog takes over.
  if (SoundManager* s = Sound()) s->PlayRobotOffSound(false);
  gpUiManager->ShowLevelFailDialogue(GpUiManager::FailReason::RobotDestroyed);
}

// ---------------------------------------------------------------------------------------------
// Hero and weapons

void GamePlayManager::SetRocketButton(bool check) { gpUiManager->setRocketLauncherButton(check); }

void GamePlayManager::NormalizedHealthLeft(float value) { gpUiManager->UpdateHealthBar(value); }

void GamePlayManager::OnLandingEffect() {
  engine::Log::Debug("ShakingCam");
  dustParticles->SetActive(true);
  StartRoutine(LandingDust());  // before the shake, so a missing shaker leaves no dust behind
  ShakeCamera& shaker = camObj_.Require();
  shaker.shakeIntensity = kLandingShake;
  shaker.DoShake();
}

engine::Routine GamePlayManager::LandingDust() {
  co_await engine::Seconds(kLandingDustSeconds);
  dustParticles->SetActive(false);
}

void GamePlayManager::ConsumePlayerHealth(float damage) {
  playerControllerExtension_->ApplyDamage(damage);
}

void GamePlayManager::GunBulletsFired(engine::SceneObject* enemy) {
  // Range leaves out its upper bound for whole numbers, so the + 1 lets the maximum itself come
  // up. Bounds of 2 and 4, for example, would give 2, 3 or 4.
  const int damage = engine::Random::Range(kBulletDamageMin, kBulletDamageMax + 1);
  DamageEnemy(enemy, static_cast<float>(damage));
}

void GamePlayManager::SetYAxis(int minY, int maxY) {
  HeroCamera& camera = playerCamera_.Require();
  camera.minAngleY = minY;
  camera.maxAngleY = maxY;
}

void GamePlayManager::RocketFired(engine::SceneObject* enemy,
                                  HomingMissile_Launcher* referenceObject) {
  // The missile goes first, so it is removed even when the hit names no enemy and DamageEnemy
  // returns early.
  if (referenceObject) referenceObject->DestroyMissile();
  DamageEnemy(enemy, kRocketDamage);
}

void GamePlayManager::ShowControls(engine::SceneObject* dialogueReference) {
  gpUiManager->ShowControls(dialogueReference);
}

// ---------------------------------------------------------------------------------------------
// Kills and completion

void GamePlayManager::EnemyKilled() {
  // Counts before any comparison, so the kill being handled is already included below.
  ++enemiesKilledSoFar_;
  const int level = GameConstants::currentLevel;

  // The heists and gang levels above the ordinary ones are dual levels: their kills hand over
  // to the script like those of levels 8 to 10, so each ends at its destination marker.
  if (level > GameConstants::TotalLevels && currentLevelType_ != kDualLevelType) {
    // Battle levels come in waves: every kill heals, the last of a wave calls the next.
    if (enemiesKilledSoFar_ != totalEnemiesToKill_) {
      // In a wave of five, kills one to four end here with a heal only.
      playerControllerExtension_->AddHealth(kBattleKillHeal);
      return;
    }
    // Reset before the script is called, so the next wave counts from zero. This path does not
    // redraw the bar; SetEnemiesToKill does so when a new total arrives.
    enemiesKilledSoFar_ = 0;
    playerControllerExtension_->AddHealth(kBattleKillHeal);
    StartNextBattleWave(level);
    return;
  }

  UpdateEnemyBarNow();
  // Only the kill that exactly meets the total goes on, so the ending runs once. With a total of
  // 4, a fifth kill shows "5/4" and stops here.
  if (enemiesKilledSoFar_ != totalEnemiesToKill_) return;
  if (currentLevelType_ != kDualLevelType) {
    // The last kill plays in slow motion until LevelCompleteHandler, invoked after the delay, sets
    // the time scale back to 1.
    engine::Time::SetTimeScale(kSlowMotionScale);
    Invoke([this] { LevelCompleteHandler(); }, kCompleteDelay);
    return;
  }
  // A dual level is not won by its kills: the script takes over and shows where to go next.
  HandOverDualLevel(level);
}

void GamePlayManager::StartNextBattleWave(int level) {
  switch (level) {
    case 17:
      CallScript(robotBattleHandler, "ManageEnemies");
      break;
    case 18:
      CallScript(prisonEscapeHandler, "ManageEnemies");
      break;
    case 19:
      CallScript(gangChaosHandler, "ManageEnemies");
      break;
    // Any other level that reaches this switch uses this script, so a new battle level needs its
    // own case above.
    default:
      CallScript(scientificExperimentHandler, "ManageEnemies");
      break;
  }
}

void GamePlayManager::HandOverDualLevel(int level) {
  // The case numbers are values of currentLevel, and levels 8 and 9 share one script. A number
  // without a case hands nothing over.
  switch (level) {
    case 8:
    case 9:
      CallScript(policeHiestHandler, "ShowPickingPosition");
      break;
    case 10:
      CallScript(museumHiestHandler, "ShowPickingPosition");
      break;
    case 12:
      CallScript(streetTerrorHiestHandler, "ShowPickingPosition");
      break;
    case 13:
      CallScript(roofTopHiestHandler, "ShowPickingPosition");
      break;
    case 14:
      CallScript(criminalOnLoose, "ShowPickingPosition");
      break;
    case 15:
      CallScript(warDogs, "ShowPickingPosition");
      break;
    case 16:
      CallScript(killingSpree, "ShowPickingPosition");
      break;
    default:
      break;
  }
}

void GamePlayManager::LevelCompleteHandler() {
  // Reached from the slow-motion finish and from a destination marker alike; normal speed returns
  // before the dialog opens.
  engine::Time::SetTimeScale(1.f);
  gpUiManager->ShowLevelCompleteDialogue();
}

void GamePlayManager::TutuorialEnd() { gpUiManager->TutuorialEnd(); }

// ---------------------------------------------------------------------------------------------
// Rescue carry

void GamePlayManager::OnPickingPosition() {
  gpUiManager->ManagePickUp();
  // Puts the hero exactly on the point, facing as the point does, before the flying state is
  // shown.
  PlaceAt(Hero(), pickingUpPosition_.Require());
  // The controller may be empty, as in a fighting level; the HUD is then told that the hero is not
  // flying.
  HeroCtrl* hero = playerController_.get();
  gpUiManager->SetFlying(hero ? hero->PlayerState() : false);
}

void GamePlayManager::OnPickUpPressed() {
  if (playerController_->PickUpPerson()) return;
  // The button goes with the press and only the pick-up clip brings the movement controls
  // back: a refused pick-up must give them back itself, or the robot is left standing for good.
  engine::Log::Warning("GamePlayManager: the robot cannot pick the person up here; the controls "
                       "come back without them");
  gpUiManager->HasPickedUp();
}

void GamePlayManager::SwitchPersons() { personSwitchingHandler->SwitchPersons(); }

// Repeats the placement of OnPickingPosition without touching the HUD.
void GamePlayManager::OnSetPosition() { PlaceAt(Hero(), pickingUpPosition_.Require()); }

// Shares the HUD call with a refused pick-up, so both ways bring the controls back.
void GamePlayManager::HasPickedUpPerson() { gpUiManager->HasPickedUp(); }

void GamePlayManager::OnExitPickingPosition() {
  // The carried person is hidden before the robot leaves its carrying mode.
  personSwitchingHandler->HidePersonInHand();
  playerController_->GotoNormalMode();
}

void GamePlayManager::OnDropingPosition() {
  // Levels 14 and 16 have their own scripts and any other level goes to warDogs. The pairs match
  // those in HandOverDualLevel, so the script that showed the pick-up also gets the drop.
  switch (GameConstants::currentLevel) {
    case 14:
      CallScript(criminalOnLoose, "ShowCriminals");
      break;
    case 16:
      CallScript(killingSpree, "ShowCriminals");
      break;
    default:
      CallScript(warDogs, "ShowCriminals");
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Leaving the level

void GamePlayManager::OnNextPressed() { LeaveLevel(); }

// Next, restart and home all leave the same way. What the loaded scene opens was already settled
// in GameConstants by the dialog's handler before it raised its event.
void GamePlayManager::OnRestartPressed() { LeaveLevel(); }

void GamePlayManager::LeaveLevel() {
  // A missing loading cover must not keep the player in a finished level.
  if (GpUiManager* hud = gpUiManager.get())
    hud->ShowLoading();
  else
    engine::Log::Error("GamePlayManager: no gpUiManager to show the loading cover");
  // Textures, meshes and clips are shared pointers: whatever this scene alone held goes with
  // it, so there is nothing to sweep by hand.
  engine::SceneManager::Load(kLeaveScene);
}

}  // namespace game
