#pragma once
// What a loading cover says beside "LOADING...": which level is coming (its number and name)
// and a tip, one line each, so the wait reads as the level's title card.
#include <string>

#include "platform/core/Core.h"

namespace game {

struct LoadingCaption {
  static constexpr const char* kNumber = "LoadingLevelNumber";
  static constexpr const char* kName = "LoadingLevelName";
  static constexpr const char* kTip = "LoadingTip";
};

// "TUTORIAL" for level 0, "LEVEL n" above; the name when the level has one.
std::string LevelNumberCaption(int level);

// Adds the captions to a full-screen cover (canvas units of the 1280x720 reference).
void AddLoadingCaptions(engine::SceneObject& cover, int level, const std::string& name,
                        const std::string& tip);

}  // namespace game
