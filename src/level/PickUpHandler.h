#pragma once
// The marker where a person waits to be picked up.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class PickUpHandler : public engine::Component {
 public:
  using PickUpPerson = void();
  static inline engine::Event<PickUpPerson> OnPickingPosition{"PickUpHandler", "OnPickingPosition"};
};

}  // namespace game
