/*
 * Runs an endless chain of robot waves. Start launches the opening, which ends by choosing points
 * and spawning the first wave; from then on each ManageEnemies call counts one cleared wave, saves
 * a new best and brings the next. SelectSpawnPositions must run before SpawnEnemy, because it
 * leaves the wave's size and point indices in numberOfEnemiesToSpawn and newPositions, which
 * SpawnEnemy only reads. lastSpawnPosition and lastEnemiesCount_ carry the previous wave over, so
 * that the next can start somewhere else.
 */
#include "missions/RobotBattleHandler.h"

#include <algorithm>

#include "missions/MissionSteps.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/SavedValues.h"

namespace game {

int RobotBattleHandler::BestWaves() {
  return std::max(saved::BestWaves(GameConstants::currentLevel), wavesCleared);
}

void RobotBattleHandler::Awake() {
  Expose("ManageEnemies", &RobotBattleHandler::ManageEnemies);
  // The count is static and outlives this component, so without the reset a replayed level would
  // carry on from the old number.
  wavesCleared = 0;
  // A fresh list holds zeros, so the first wave keeps its first enemy off point 0.
  const auto largestWave = static_cast<std::size_t>(std::max(maximumEnemiesToSpawn - 1, 1));
  if (lastSpawnPosition.size() < largestWave) lastSpawnPosition.resize(largestWave, 0);
  if (newPositions.size() < largestWave) newPositions.resize(largestWave, 0);
}

void RobotBattleHandler::Start() { StartRoutine(PlayOpening()); }

engine::Routine RobotBattleHandler::PlayOpening() {
  if (SoundManager* s = missions::Sound()) s->SetCutScene3(true);
  SetCityLife(false);
  co_await engine::Seconds(group2ActiveTime);

  for (const auto& o : group2Objects) missions::SetActive(*this, o, true);
  // With the default times the first wave comes 4 seconds in: 1 before group2Objects appear and 3
  // more of the scene.
  co_await engine::Seconds(cutSceneLength);

  SelectSpawnPositions();
  SpawnEnemy();
  missions::SetActive(*this, cutScene, false);
  ShowLevelObjective.Raise();
  SetCityLife(true);
  missions::PauseSource(&SoundManager::cutScene3);
}

void RobotBattleHandler::SetCityLife(bool on) {
  // A city without its own life and traffic objects simply has none to switch.
  for (const auto* o : {&liveEnvironment, &traffic})
    if (engine::SceneObject* life = o->get()) life->SetActive(on);
}

bool RobotBattleHandler::TakenLastWave(int index) const {
  // The list can be longer than the last wave, so entries past lastEnemiesCount_ are leftovers and
  // must not count.
  const int n = std::min<int>(lastEnemiesCount_, static_cast<int>(lastSpawnPosition.size()));
  return std::find(lastSpawnPosition.begin(), lastSpawnPosition.begin() + n, index) !=
         lastSpawnPosition.begin() + n;
}

bool RobotBattleHandler::EveryPointTakenLastWave() const {
  for (int i = 0; i < static_cast<int>(spawnPositions.size()); ++i)
    if (!TakenLastWave(i)) return false;
  return true;
}

void RobotBattleHandler::SelectSpawnPositions() {
  const int points = static_cast<int>(spawnPositions.size());
  if (points == 0) {
    engine::Log::Error("RobotBattleHandler on '" + gameObject().name() +
                       "': no spawn positions; no wave");
    return;
  }
  numberOfEnemiesToSpawn = engine::Random::Range(minimumEnemiesToSpawn, maximumEnemiesToSpawn);
  const auto n = static_cast<std::size_t>(std::max(numberOfEnemiesToSpawn, 0));
  if (newPositions.size() < n) newPositions.resize(n);
  if (lastSpawnPosition.size() < n) lastSpawnPosition.resize(n);

  // Only the first enemy of a wave keeps off the previous wave's points. When the previous wave
  // took every point there is nowhere else to go, and redrawing would never end.
  positionMatched_ = !EveryPointTakenLastWave();
  for (std::size_t i = 0; i < n; ++i) {
    newPositions[i] = engine::Random::Range(0, points);
    // The flag can be true only for the first enemy, and the loop leaves it false, so later
    // enemies keep their first draw and may share a point. If the last wave stood on point 2, a
    // draw of 2 is redrawn and checked again, while a 0 is kept.
    while (positionMatched_) {
      positionMatched_ = false;
      for (int k = 0; k < lastEnemiesCount_ && k < static_cast<int>(lastSpawnPosition.size());
           ++k) {
        if (newPositions[i] == lastSpawnPosition[static_cast<std::size_t>(k)]) {
          positionMatched_ = true;
          newPositions[i] = engine::Random::Range(0, points);
          break;
        }
      }
    }
  }
  // Overwrites the previous wave only now, since the draw above still compares with it.
  std::copy(newPositions.begin(), newPositions.begin() + static_cast<long>(n),
            lastSpawnPosition.begin());
  lastEnemiesCount_ = numberOfEnemiesToSpawn;
  SetEnemiesToKill.Raise(numberOfEnemiesToSpawn);
}

void RobotBattleHandler::SpawnEnemy() {
  if (!enemyPrefab) {
    engine::Log::Error("RobotBattleHandler on '" + gameObject().name() +
                       "': no enemyPrefab; the wave does not spawn");
    return;
  }
  for (int i = 0; i < numberOfEnemiesToSpawn && i < static_cast<int>(newPositions.size()); ++i) {
    const auto index = static_cast<std::size_t>(newPositions[static_cast<std::size_t>(i)]);
    if (index >= spawnPositions.size() || !spawnPositions[index]) continue;
    const engine::Transform& at = spawnPositions[index]->transform();
    engine::Scene::Instantiate(enemyPrefab, at.position(), at.rotation(), spawnParent.get());
  }
}

void RobotBattleHandler::ManageEnemies() {
  ++wavesCleared;
  const std::string key = MyPlayerPrefs::BestWaves(GameConstants::currentLevel);
  // Saved at once, as the level has no end at which to do it: with a best of 5, the fifth wave
  // writes nothing and the sixth writes 6.
  if (wavesCleared > saved::BestWaves(GameConstants::currentLevel))
    engine::PlayerPrefs::SetInt(key, wavesCleared);
  SelectSpawnPositions();
  SpawnEnemy();
}

}  // namespace game
