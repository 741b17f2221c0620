#pragma once
// Moves its object, when it starts, to the spot marked for the level being played: the first
// child of child number currentLevel of `Levels`.
#include "platform/core/Core.h"

namespace game {

class StartingPositionChanger : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Levels{"Levels"};

  void Start() override;
};

}  // namespace game
