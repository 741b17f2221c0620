#pragma once
// The robot garage panel of the game scene, from the garage content.
#include <vector>

#include "platform/core/Core.h"
#include "scenes/menus/RobotContent.h"

namespace game {

class RobotSelectionHandler;

struct RobotSelectionParts {
  engine::SceneObject* panel = nullptr;
  RobotSelectionHandler* handler = nullptr;
};

// Inactive; the level selection opens it. The caller sets handler->levelSelection.
RobotSelectionParts BuildRobotSelection(engine::SceneObject& canvas,
                                        const std::vector<RobotEntry>& robots);

}  // namespace game
