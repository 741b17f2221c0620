#pragma once
// The live-enemy count of a fighting level. Sits beside the LevelModel on the level's
// configuration object: once the configuration is switched on it shows the enemies left on
// the HUD and checks every 1.5 s whether none are left, which wins the level. Each enemy
// fighter's death comes in through EnemyDied (bound to the fighter's OnDead with Watch).
#include "platform/core/Core.h"

namespace game {

class EnemyDied;
class LevelModel;

class FightingLevelCount : public engine::Component {
 public:
  static constexpr float kCheckInterval = 1.5f;
  static constexpr float kRemoveEnemyDelay = 3.f;

  void OnEnable() override;

  // One enemy fighter of this level has died.
  void EnemyDied(engine::SceneObject* enemy);
  // Binds an enemy fighter's OnDead to EnemyDied with that fighter's object.
  void Watch(game::EnemyDied& fighter);

 private:
  LevelModel& Model() const;
  void ShowEnemiesLeft();
  engine::Routine CompletionCheck();

  bool reportedNoHud_ = false;
};

}  // namespace game
