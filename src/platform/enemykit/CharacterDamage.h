#pragma once
// An enemy's hit points. Damage to a living enemy lowers them; at zero the enemy dies either as
// a ragdoll (more than one ragdoll body configured, no kill is counted) or by its animated
// death, which untags it, announces EnemyKilled once, plays "death" and removes the enemy.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Core.h"

namespace engine {

class Rigidbody;

class CharacterDamage : public Component {
 public:
  using EnemyDied = void();
  static inline Event<EnemyDied> EnemyKilled{"CharacterDamage", "EnemyKilled"};

  float hitPoints = 100.f;
  // Bodies of the enemy's ragdoll; with more than one the enemy dies as a ragdoll.
  std::vector<Ref<Rigidbody>> bodies;
  // How long the animated death is shown before the enemy is removed.
  float removeBodyDelay = 2.f;
  // Scene-bound: the animated death has begun (after EnemyKilled), removeBodyDelay before the
  // removal; for the looks of a death.
  Signal<> onDied;

  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, Transform* attacker,
                   bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr,
                   float bodyForce = 0.f);
  bool dead() const { return dead_; }

 private:
  void Die(glm::vec3 attackDir, Rigidbody* hitBody, float bodyForce);
  bool dead_ = false;
};

}  // namespace engine
