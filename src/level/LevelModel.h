#pragma once
// One level's configuration, on its own object under the level handler (child N is level N).
// Everything here is scene data.
#include <string>

#include "platform/core/Core.h"

namespace game {

class LevelModel : public engine::Component {
 public:
  bool isShootingLevel = false;
  bool isRescueLevel = false;
  bool isFightingLevel = false;
  std::string objectiveText;
  engine::Ref<engine::Transform> startPosition{"startPosition"};
  engine::Ref<engine::Transform> pickingPosition{"pickingPosition"};
  int criminalCount = 0;
  bool isDualLevel = false;
  int enemiesCount = 0;
};

}  // namespace game
