#pragma once
// One level's configuration, on its own object under the level handler (child N is level N).
// Its values are scene data. On a fighting level it also keeps the live-enemy count and
// completes the level when the last enemy fighter is down.
#include <string>

#include "platform/core/Core.h"

namespace game {

class EnemyDied;

class LevelModel : public engine::Component {
 public:
  bool isShootingLevel = false;
  bool isRescueLevel = false;
  bool isFightingLevel = false;
  std::string objectiveText;
  engine::Ref<engine::Transform> startPosition{"startPosition"};
  engine::Ref<engine::Transform> pickingPosition{"pickingPosition"};
  int criminalCount = 0;
  bool isDualLevel = false;
  int enemiesCount = 0;

  static constexpr float kCompletionCheckSeconds = 1.5f;
  static constexpr float kFallenEnemySeconds = 3.f;

  void OnEnable() override;
  // One fighter of a fighting level has died.
  void EnemyDied(engine::SceneObject* enemy);
  // Binds an enemy fighter's OnDead to EnemyDied with that fighter's object.
  void WatchFighter(game::EnemyDied& fighter);

 private:
  void ShowCount();
  engine::Routine CompletionCheck();
};

}  // namespace game
