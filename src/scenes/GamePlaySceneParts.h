#pragma once
// Pieces of the game scene shared by its builder and the hub wiring.
#include <vector>

#include "hud/MapIcon.h"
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
  // The enemies, under one group the opening can hide while its doubles act.
  engine::SceneObject* criminals = nullptr;
  std::vector<engine::SceneObject*> enemies;
  // Rescue and dual levels: the pick-up marker, the destination marker, the person lying at the
  // pick-up point and the same person in the robot's arms.
  engine::SceneObject* pickSpot = nullptr;
  engine::SceneObject* finalSpot = nullptr;
  engine::SceneObject* lyingPerson = nullptr;
  engine::SceneObject* personInHand = nullptr;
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
                  const FighterParts& fighter, GamePlayLevels& levels,
                  engine::SceneObject& handlerObject);
// A level marker: a trigger the robot walks or flies into; its first child is the mini-map
// icon and its second the beacon on the ground, which the marker hides once it has done its job.
engine::SceneObject& BuildMarker(const std::string& name, const glm::vec3& at,
                                 engine::SceneObject* parent, const glm::vec3& color,
                                 MapIcon::Kind kind);
// A person for the rescue: lying on the ground, or held in the robot's arms.
engine::SceneObject& BuildLyingPerson(const std::string& name, engine::SceneObject* parent,
                                      const glm::vec3& at);

}  // namespace game
