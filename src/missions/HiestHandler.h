#pragma once
// The heist opening scene.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class HiestHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"HiestHandler",
                                                                "ShowLevelObjective"};
};

}  // namespace game
