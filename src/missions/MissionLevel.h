#pragma once
// What a mission script may ask about the level being played.
namespace game::missions {

// The current level's configuration says it is a fighting level.
bool IsFightingLevel();

}  // namespace game::missions
