#pragma once
// A blast volume in the level: blows up any missile that enters and, on an enemy's volume,
// deals the rocket's damage to that enemy.
#include <vector>

#include "platform/core/Core.h"

namespace game {

class RocketDamage_AreaHandler : public engine::Component {
 public:
  static constexpr float kRocketDamage = 200.f;
  static constexpr float kRemoveDelay = 1.f;

  bool isEnemy = false;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Missiles this volume has already blown up: one that drifts out and back in while it waits
  // to be removed has exploded once and deals no second blow.
  std::vector<engine::Ref<engine::SceneObject>> blownUp_;
};

}  // namespace game
