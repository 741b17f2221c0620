#pragma once
// A trigger beside a parked vehicle of the tutorial: when the player's car drives in, the car is
// held still and the transform button's animation starts. Hidden for good once the tutorial is
// saved as done.
#include "platform/core/Core.h"

namespace game {

class Tutorial_Show_Enabler : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> transformButton{"transformButton"};
  engine::Ref<engine::SceneObject> car{"car"};

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
