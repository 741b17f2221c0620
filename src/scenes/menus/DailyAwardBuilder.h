#pragma once
// The daily-award dialog and the daily reward clock of the game scene.
#include "platform/core/Core.h"

namespace game {

struct DailyAwardParts {
  engine::SceneObject* dialog = nullptr;  // inactive; GameManager opens it
  engine::SceneObject* clock = nullptr;   // inactive; GameManager starts it on the menu routes
};

// Build it after the menu screens, so the dialog sits above them.
DailyAwardParts BuildDailyAward(engine::SceneObject& canvas);

}  // namespace game
