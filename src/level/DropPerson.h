#pragma once
// The marker where a carried person is set down.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class DropPerson : public engine::Component {
 public:
  using DropThePerson = void();
  static inline engine::Event<DropThePerson> OnDropingPosition{"DropPerson", "OnDropingPosition"};
};

}  // namespace game
