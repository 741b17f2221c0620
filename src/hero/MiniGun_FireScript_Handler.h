#pragma once
// The robot's minigun. Fires by itself: once its aim line has rested on an enemy for a short
// lock-on it reports one hit per frame while the line stays on enemies, and drives the
// crosshairs, lock-on markers, barrel animation, firing sound, a light camera shake and the
// ejected shells.
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Core.h"
#include "platform/physics/RaycastHit.h"

namespace game {

class ShakeCamera;

class MiniGun_FireScript_Handler : public engine::Component {
 public:
  using BulletsFired = void(engine::SceneObject* enemy);
  using ChangeYAxis = void(int minY, int maxY);
  static inline engine::Event<BulletsFired> GunBulletsFired{"MiniGun_FireScript_Handler",
                                                            "GunBulletsFired"};
  // Declared for the hub's camera-limit handler; nothing raises it.
  static inline engine::Event<ChangeYAxis> SetYAxis{"MiniGun_FireScript_Handler", "SetYAxis"};

  static constexpr float kLockOnTime = 0.5f;
  static constexpr float kShellInterval = 0.1f;
  static constexpr float kShakeIntensity = 0.03f;

  engine::Ref<engine::Transform> startPosition{"startPosition"};
  engine::RaycastHit hit;
  engine::Ref<engine::SceneObject> emptyShellSpawn_location{"emptyShellSpawn_location"};
  engine::Prefab emptyshells;
  engine::Ref<engine::SceneObject> gun_object{"gun_object"};
  engine::Ref<engine::SceneObject> scanner{"scanner"};
  engine::Ref<engine::SceneObject> targetLocked{"targetLocked"};
  engine::Ref<engine::SceneObject> greenCrossHair{"greenCrossHair"};
  engine::Ref<engine::SceneObject> redCrossHair{"redCrossHair"};
  engine::Ref<ShakeCamera> cam{"cam"};
  // The view the gun aims with: in flight the aim line goes where the view looks, so the robot
  // can shoot down at the street; on foot it stays as the scene placed it. Unset: it always does.
  engine::Ref<engine::Transform> aimCamera{"aimCamera"};
  bool firing = false;
  bool stopping = false;
  bool gunStartFiring = false;
  bool once = false;
  bool isTargetLocked = false;
  bool onceAgain = false;
  // Where the aim line ended in the last frame: the first thing it met, else its far end. The
  // crosshair sits on it and the tracers fly to it.
  glm::vec3 aimPoint{0.f};
  // The line met something in the last frame (false: open sky, aimPoint is the far end).
  bool aimOnSurface = false;

  // The fire button's state, from the hub. Firing does not depend on it.
  void fireButton_State(bool temp);
  // Reports a hit on that enemy unless the line has just left the enemies.
  void ApplyDamage(engine::SceneObject* enemyObject);

  void LateUpdate() override;
  // Turns the gun to where the view looks while the carrying robot flies.
  void AimWithView();

 private:
  void StopBarrel();
  engine::Routine LockOn();
  engine::Routine EjectShells();

  engine::RoutineId lockOnRoutine_ = 0;
  engine::RoutineId shellRoutine_ = 0;
  bool hasRestRotation_ = false;
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
