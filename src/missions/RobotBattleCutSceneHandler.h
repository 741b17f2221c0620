#pragma once
// Marks the objects of a robot battle's opening scene; it does nothing itself.
#include "platform/core/Core.h"

namespace game {

class RobotBattleCutSceneHandler : public engine::Component {};

}  // namespace game
