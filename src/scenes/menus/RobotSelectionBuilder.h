#pragma once
// The robot garage panel of the game scene, from the garage content.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Core.h"
#include "scenes/menus/RobotContent.h"

namespace engine {
class Camera;
}

namespace game {

class RobotSelectionHandler;

// The small 3D stage the garage photographs its robots on (off until a picture shows).
struct GarageStage {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* turntable = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<engine::SceneObject*> robots;
};

struct RobotSelectionParts {
  engine::SceneObject* panel = nullptr;
  RobotSelectionHandler* handler = nullptr;
  GarageStage stage;
};

// A picture of the robot the player selected last, turning on the garage's stage, placed in
// parent like any node (the stage's texture keeps its shape, so size should too).
engine::SceneObject& SavedRobotPicture(engine::SceneObject& parent, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size,
                                       const GarageStage& stage);

// Inactive; the level selection opens it. The caller sets handler->levelSelection.
RobotSelectionParts BuildRobotSelection(engine::SceneObject& canvas,
                                        const std::vector<RobotEntry>& robots);

}  // namespace game
