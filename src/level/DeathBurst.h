#pragma once
// How an enemy's death reads: the body falls (its death clip), dust flies where it lands, and
// just before the level takes the body away a puff of smoke bursts over it, so it is gone in a
// cloud rather than blinking out. Looks only: the removal keeps its own time (the enemy kit's
// removeBodyDelay for a gunman, EnemyDied's delay for a fighter), and the burst is timed to
// end with it.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace game {

class DeathBurst : public engine::Component {
 public:
  static constexpr const char* kBurstName = "DeathBurst";

  // From the death to the body's removal, as the remover has it.
  float removeAfter = 2.f;
  // The body reaches the ground this long after the death.
  float landAfter = 0.8f;
  // The smoke bursts this long before the removal, to cover it.
  float burstLead = 0.35f;

  bool dying() const { return dying_; }

  // Listens to the enemy kit's or the fighter's death on this object.
  void Awake() override;
  // The death happened now.
  void Died();

 private:
  engine::Routine Play();
  static void Puff(const glm::vec3& at, bool smoke);

  bool dying_ = false;
};

}  // namespace game
