#pragma once
// An enemy fighter of the fighting levels. It waits until the player's fighter (the active
// object tagged "Player" that carries a fighter of the player's side, unless a target is set)
// comes within detectionRange, then walks up to it, keeping a little apart from the other enemy
// fighters, and punches whenever it stands within attackRange and its cooldown allows. It stops
// when the player's fighter is dead or gone, and for good when it dies itself. Until play has
// begun (PlayGate) it stands where it is.
#include <cstddef>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/LiveList.h"
#include "platform/melee/MeleeCharacter.h"

namespace engine {

class EnemyFighter : public LivePresent<EnemyFighter, MeleeCharacter> {
 public:
  static constexpr const char* kEnemyTag = "Enemy";

  EnemyFighter();

  Ref<MeleeCharacter> target{"target"};
  std::string targetTag = "Player";
  float retargetInterval = 0.5f;
  float detectionRange = 25.f;
  // Distance at which it stops walking and punches; keep it below punchRange.
  float attackRange = 1.4f;
  // Enemy fighters nearer each other than this step apart.
  float personalSpace = 1.1f;

  bool engaged() const { return engaged_; }
  MeleeCharacter* currentTarget() const;

  void Awake() override;
  void Update() override;

 protected:
  void TrackPresence(bool present) override;

 private:
  MeleeCharacter* FindTarget();
  glm::vec3 Separation() const;
  // Tells the crowd's grid where this one stands now.
  void Refile() const;

  Ref<MeleeCharacter> found_{"target"};
  double nextSearch_ = 0.0;
  bool engaged_ = false;
  std::size_t crowdIndex_ = 0;  // in the crowd's grid, while it is current
};

}  // namespace engine
