#pragma once
// A homing missile: aims at the enemy nearest to the robot's launcher, flies a level first leg
// and then straight at where its target was, explodes on contact and reports enemy hits.
#include <vector>

#include "platform/core/Core.h"

namespace game {

class HomingMissile_Launcher : public engine::Component {
 public:
  using RocketLauncherFired = void(engine::SceneObject* enemy,
                                   HomingMissile_Launcher* referenceObject);
  static inline engine::Event<RocketLauncherFired> RocketFired{"HomingMissile_Launcher",
                                                               "RocketFired"};

  static constexpr float kFirstLegTime = 0.5f;
  static constexpr float kSecondLegTime = 1.0f;

  engine::Ref<engine::SceneObject> closestTarget{"closestTarget"};
  engine::Ref<engine::SceneObject> rocketLauncher{"rocketLauncher"};
  engine::Prefab explosion;
  engine::Ref<engine::SceneObject> noTarget{"noTarget"};
  std::vector<engine::Ref<engine::SceneObject>> enemiesInScene;
  engine::Ref<engine::SceneObject> temp{"temp"};
  bool enemyFound = false;

  // Raises RocketFired for that enemy.
  void ApplyDamage(engine::SceneObject* enemy);
  void CreateExplosion();
  // End of the first leg (called by name by the tween): turn to the target and fly at it.
  void onCompletePart1();
  // Removes the missile at once; the hub calls it on RocketFired.
  void DestroyMissile();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void ChooseTarget();
  engine::SceneObject* GetClosestEnemy();
};

}  // namespace game
