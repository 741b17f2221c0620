#pragma once
// The level selection panel of the game scene: a scrolling grid of cards, one per level number.
#include <vector>

#include "platform/core/Core.h"
#include "scenes/LevelContent.h"

namespace game {

// Level numbers 0..kLevelCardCount-1 have cards; numbers without a configuration in the level
// content still start (the level handler then takes the player back with a clear message).
inline constexpr int kLevelCardCount = 20;

// Inactive; the main menu, the game manager and the robot selection's back button open it.
engine::SceneObject& BuildLevelSelection(engine::SceneObject& canvas,
                                         const std::vector<LevelEntry>& levels,
                                         engine::SceneObject& robotSelection);

}  // namespace game
