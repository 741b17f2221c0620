#pragma once
// What leads the player to each goal: the mini-map's streets and blocks around the robot and
// the arrow at the screen's edge towards the current goal.
#include "platform/core/Core.h"
#include "scenes/CityContent.h"

namespace game {

class GpUiManager;

void BuildGuidance(GpUiManager& hud, engine::SceneObject& robot, engine::SceneObject& fighter,
                   const CityLayout& city);

}  // namespace game
