#pragma once
// The hub of a running level. The level setup, the hero robot, the enemies, the HUD, the
// mission scripts and the tutorial never call each other for gameplay matters: each raises its
// static events and the hub, subscribed to all of them while enabled, forwards each to the part
// that must act. The hub itself owns the robot's skin and low-health flash, the death sequence,
// flight and weapon input, damage to enemies, hero placement, the landing effect, kill counting
// with the slow-motion finish, the carry hand-overs and leaving the level.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game {

class GpUiManager;
class HeroCamera;
class HeroControllerExtension;
class HeroCtrl;
class HiestHandler;
class HomingMissile_Launcher;
class LauncherMechanics_Handler;
class LevelHandler;
class MiniGun_FireScript_Handler;
class PersonSwitchingHandler;
class RobotBattleHandler;
class ShakeCamera;
class TriosLevelHandler;

class GamePlayManager : public engine::Component {
 public:
  // --- Timings and amounts of the level's rules.
  static constexpr float kSlowMotionScale = 0.3f;
  static constexpr float kCompleteDelay = 1.3f;  // game seconds after the last kill
  static constexpr float kFirstEnemyBarRefresh = 10.f;
  static constexpr float kFlashInterval = 0.75f;
  static constexpr float kWarningBeepSeconds = 10.f;
  static constexpr float kSparkSeconds = 4.f;
  static constexpr float kWreckToFailSeconds = 2.f;
  static constexpr float kCombatPulseSeconds = 0.1f;
  static constexpr float kLandingShake = 0.2f;
  static constexpr float kLandingDustSeconds = 0.5f;
  static constexpr int kBulletDamageMin = 3;
  static constexpr int kBulletDamageMax = 7;
  static constexpr float kRocketDamage = 200.f;
  static constexpr float kBattleKillHeal = 10.f;
  static constexpr int kDualLevelType = 3;
  static constexpr const char* kLeaveScene = "Loading";

  // --- Scene references (set by the scene builder, never by code).
  engine::Ref<engine::SceneObject> myPlayer{"myPlayer"};
  engine::Ref<engine::SceneObject> punchingCharacter{"punchingCharacter"};
  engine::Ref<engine::SceneObject> playerCam{"playerCam"};
  engine::Ref<engine::SceneObject> thirdPersonCamera{"thirdPersonCamera"};
  engine::Ref<engine::SceneObject> dustParticles{"dustParticles"};
  engine::Ref<MiniGun_FireScript_Handler> miniGunFireHandler{"miniGunFireHandler"};
  engine::Ref<LauncherMechanics_Handler> rocketLauncherHandler{"rocketLauncherHandler"};
  engine::Ref<GpUiManager> gpUiManager{"gpUiManager"};
  engine::Ref<PersonSwitchingHandler> personSwitchingHandler{"personSwitchingHandler"};
  engine::Ref<LevelHandler> levelHandler{"levelHandler"};
  // One skin per robot index (GameConstants::currentRobot); the robot's meshes share the
  // material, so setting its main texture reskins the whole robot.
  std::vector<std::shared_ptr<engine::Texture>> robotTextures;
  std::shared_ptr<engine::Material> robotMaterial;
  std::shared_ptr<engine::Texture> robotDeathTexture;
  engine::Ref<engine::SceneObject> robotDeathScene{"robotDeathScene"};
  engine::Ref<engine::SceneObject> flareParticles{"flareParticles"};
  engine::Ref<HiestHandler> policeHiestHandler{"policeHiestHandler"};
  engine::Ref<HiestHandler> museumHiestHandler{"museumHiestHandler"};
  engine::Ref<HiestHandler> streetTerrorHiestHandler{"streetTerrorHiestHandler"};
  engine::Ref<HiestHandler> roofTopHiestHandler{"roofTopHiestHandler"};
  engine::Ref<TriosLevelHandler> criminalOnLoose{"criminalOnLoose"};
  engine::Ref<TriosLevelHandler> warDogs{"warDogs"};
  engine::Ref<TriosLevelHandler> killingSpree{"killingSpree"};
  engine::Ref<RobotBattleHandler> robotBattleHandler{"robotBattleHandler"};
  engine::Ref<RobotBattleHandler> prisonEscapeHandler{"prisonEscapeHandler"};
  engine::Ref<RobotBattleHandler> gangChaosHandler{"gangChaosHandler"};
  engine::Ref<RobotBattleHandler> scientificExperimentHandler{"scientificExperimentHandler"};

  // --- Read-only views of the hub's state.
  int totalEnemiesToKill() const { return totalEnemiesToKill_; }
  int enemiesKilledSoFar() const { return enemiesKilledSoFar_; }
  int currentLevelType() const { return currentLevelType_; }
  engine::Transform* pickingUpPosition() const { return pickingUpPosition_.get(); }
  HeroCtrl* playerController() const { return playerController_.get(); }
  HeroControllerExtension* playerControllerExtension() const {
    return playerControllerExtension_.get();
  }
  HeroCamera* playerCamera() const { return playerCamera_.get(); }
  ShakeCamera* camObj() const { return camObj_.get(); }

  // --- Setters kept for scene bindings; no code calls them.
  void SetFlying(bool check);
  void SetGamePaused(bool check);
  void SetTexture(std::shared_ptr<engine::Texture> texture);

  // --- Lifecycle.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // --- Event handlers: level setup.
  void SetLevelType(int type);
  void SetLevelObjectiveText(std::string text);
  void ShowWeaponary();
  void SetStartPosition(engine::Transform* startPoint);
  void SetPickUpPosition(engine::Transform* pickPoint);
  void SetEnemiesToKill(int enemyCount);
  void ShowLevelObjective();

  // --- Event handlers: HUD controls and warnings.
  void OnFlyPressed();
  void OnFirePressed(bool check);
  void OnEquipWeaponPressed();
  void OnRocketFirePressed();
  void OnPickUpPressed();
  void DisableJoyStick();
  void StopRobotFlying();
  void ShowWarning();
  void CancelWarning();
  void OnRobotDied();

  // --- Event handlers: hero and weapons.
  void SetRocketButton(bool check);
  void NormalizedHealthLeft(float value);
  void HasPickedUpPerson();
  void SwitchPersons();
  void OnLandingEffect();
  void OnSetPosition();
  void ConsumePlayerHealth(float damage);
  void GunBulletsFired(engine::SceneObject* enemy);
  void SetYAxis(int minY, int maxY);
  void RocketFired(engine::SceneObject* enemy, HomingMissile_Launcher* referenceObject);
  void RobotFlyingStopped();

  // --- Event handlers: dialogs, markers, enemies, missions.
  void ShowControls(engine::SceneObject* dialogueReference);
  void OnPickingPosition();
  void LevelCompleteHandler();
  void EnemyKilled();
  void OnNextPressed();
  void OnRestartPressed();
  void TutuorialEnd();
  void OnExitPickingPosition();
  void OnDropingPosition();

 private:
  template <class E, class M>
  void Link(bool on, E& event, M member) {
    if (on)
      event.Add(this, member);
    else
      event.Remove(this, member);
  }
  // One list for adding and removing, so the two can never drift apart.
  void Subscriptions(bool on);

  bool IsFightingLevel() const;
  LevelHandler& Levels() const;
  // The robot, or the fighter on a fighting level.
  engine::SceneObject& Hero() const;
  void PlaceAt(engine::SceneObject& hero, const engine::Transform& point);
  std::shared_ptr<engine::Texture> NormalSkin() const;
  void PutNormalSkin();
  void DamageEnemy(engine::SceneObject* enemy, float damage);
  void UpdateEnemyBarNow();
  void LeaveLevel();
  void HandOverDualLevel(int level);
  void StartNextBattleWave(int level);
  template <class Script>
  static void CallScript(const engine::Ref<Script>& script, const char* method);

  engine::Routine EnemyBarRefresh(float wait);
  engine::Routine WarningFlash();
  engine::Routine WarningBeepTimer();
  engine::Routine DeathRoutine();
  engine::Routine CombatPulse();
  engine::Routine LandingDust();

  engine::Ref<HeroCtrl> playerController_{"playerController"};
  engine::Ref<HeroControllerExtension> playerControllerExtension_{"playerControllerExtension"};
  engine::Ref<HeroCamera> playerCamera_{"playerCamera"};
  engine::Ref<ShakeCamera> camObj_{"camObj"};
  engine::Ref<engine::Transform> pickingUpPosition_{"pickingUpPosition"};
  int totalEnemiesToKill_ = 0;
  int enemiesKilledSoFar_ = 0;
  int currentLevelType_ = 0;
  engine::RoutineId flashRoutine_ = 0;
  engine::RoutineId beepRoutine_ = 0;
  bool reportedEnemyWithoutDamage_ = false;
};

}  // namespace game
