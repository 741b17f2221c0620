#pragma once
// Sits on every fighter of a fighting level, the player's own included, and turns the fighter's
// death into the level's bookkeeping: two seconds after the death the player's fighter fails
// the level, then the scene's OnDead listeners run (the level configuration counts the enemy),
// then the player's fighter is destroyed and an enemy fighter switched off.
#include "platform/core/Core.h"

namespace game {

class EnemyDied : public engine::Component {
 public:
  static constexpr const char* kPlayerFighterName = "Bat3rdPerson Instance";
  static constexpr float kDeathDelay = 2.f;

  // Scene-bound: the death of this fighter has been handled.
  engine::Signal<> OnDead;

  bool listening() const { return listening_; }

  void Awake() override;

 private:
  void FighterDied();
  engine::Routine HandleDeath();

  bool listening_ = false;
  bool handled_ = false;
};

}  // namespace game
