#pragma once
// A battle level fought in waves. The opening plays with the city's life switched off; then the
// first wave of enemy robots spawns at randomly chosen spawn points, and each time the hub reports
// a wave destroyed (ManageEnemies) the next one spawns. The script never ends the level: the
// player fights on until they leave or fall. It keeps count of the waves cleared and the best.
#include <vector>

#include "platform/core/Core.h"

namespace game {

class RobotBattleHandler : public engine::Component {
 public:
  using ShowObjective = void();
  using EnemiesCount = void(int count);
  static inline engine::Event<ShowObjective> ShowLevelObjective{"RobotBattleHandler",
                                                                "ShowLevelObjective"};
  static inline engine::Event<EnemiesCount> SetEnemiesToKill{"RobotBattleHandler",
                                                             "SetEnemiesToKill"};

  engine::Prefab enemyPrefab;
  std::vector<engine::Ref<engine::SceneObject>> spawnPositions;
  int minimumEnemiesToSpawn = 1;
  int maximumEnemiesToSpawn = 2;
  int numberOfEnemiesToSpawn = 0;
  std::vector<int> newPositions;
  std::vector<int> lastSpawnPosition;
  engine::Ref<engine::SceneObject> cutScene{"cutScene"};
  std::vector<engine::Ref<engine::SceneObject>> group2Objects;
  float group2ActiveTime = 1.f;
  float cutSceneLength = 3.f;
  engine::Ref<engine::SceneObject> liveEnvironment{"liveEnvironment"};
  engine::Ref<engine::SceneObject> traffic{"traffic"};
  // Where the spawned robots go (the level's own object keeps them with the level).
  engine::Ref<engine::SceneObject> spawnParent{"spawnParent"};

  // Waves cleared in the level being played (the HUD shows it on the pause and failed dialogs).
  static inline int wavesCleared = 0;
  // The saved best for the level being played, wavesCleared included.
  static int BestWaves();

  void Awake() override;
  void Start() override;

  void SelectSpawnPositions();
  void SpawnEnemy();
  // The hub's call when the current wave is destroyed.
  void ManageEnemies();

  int lastEnemiesCount() const { return lastEnemiesCount_; }

 private:
  engine::Routine PlayOpening();
  bool EveryPointTakenLastWave() const;
  void SetCityLife(bool on);
  bool TakenLastWave(int index) const;

  int lastEnemiesCount_ = 1;
  bool positionMatched_ = false;
};

}  // namespace game
