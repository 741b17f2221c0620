#pragma once
// The marker where a person waits to be picked up. The first time the hero enters its trigger
// it opens the way to the destination, hides itself and its mini-map icon, and announces the
// pick-up point so the hub can put the HUD into pick-up mode and snap the hero onto the point.
#include "platform/core/Core.h"

namespace game {

class PickUpHandler : public engine::Component {
 public:
  using PickUpPerson = void();
  static inline engine::Event<PickUpPerson> OnPickingPosition{"PickUpHandler", "OnPickingPosition"};

  static constexpr const char* kHeroTag = "Player";

  engine::Ref<engine::SceneObject> finalSpot{"finalSpot"};
  engine::Ref<engine::SceneObject> mapPoint{"mapPoint"};
  bool once = false;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
