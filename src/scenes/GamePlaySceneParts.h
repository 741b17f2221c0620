#pragma once
// Pieces of the game scene shared by its builder and the hub wiring.
#include <vector>

#include "platform/core/Core.h"
#include "scenes/LevelContent.h"
#include "scenes/WorldBuilders.h"

namespace engine {
class MeleeFighter;
}

namespace game {

class GpUiManager;
class LevelModel;

struct LevelObjects {
  LevelModel* model = nullptr;
  engine::Transform* destination = nullptr;
  std::vector<engine::SceneObject*> enemies;
};

struct GamePlayLevels {
  std::vector<LevelObjects> levels;  // index = level number
};

struct FighterParts {
  engine::SceneObject* object = nullptr;
  engine::SceneObject* camera = nullptr;
  engine::MeleeFighter* fighter = nullptr;
};

// The level configurations under the handler's object, one child per level.
GamePlayLevels BuildLevels(engine::SceneObject& handlerObject,
                           const std::vector<LevelEntry>& levels);
FighterParts BuildFighter();
// The gameplay hub and everything the level loop connects: destinations, the hub's scene
// references, the enemy kit's hooks into the HUD and the sound manager.
void WireGameplay(engine::SceneObject& hub, GpUiManager& hud, const RobotParts& robot,
                  const FighterParts& fighter, const GamePlayLevels& levels,
                  engine::SceneObject& handlerObject);

}  // namespace game
