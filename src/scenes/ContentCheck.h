#pragma once
// Every content file read and validated once, before the first scene: a damaged install stops
// at start with one log line naming the file, the field and the value, instead of partway into
// the menus or a level. The readers keep what they read, so the scenes read nothing again.
#include <memory>
#include <vector>

#include "scenes/LevelContent.h"

namespace game {

// True when all content is sound; else false after exactly one error line.
bool CheckAllContent();

// One copy of each, shared by the start check, the landmarks and every build of the game scene.
struct LevelsAndCity {
  std::shared_ptr<const CityLayout> city;
  std::shared_ptr<const std::vector<LevelEntry>> levels;  // read only when the city is sound
};
// The city, then the levels that stand in it (the city also becomes CityLandmarks'), as the start
// check read them while the content is unchanged; else read now. On a fault error says what.
LevelsAndCity ReadLevelsAndCity(ContentError& error);

}  // namespace game
