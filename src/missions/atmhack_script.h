#pragma once
// The ATM robbery opening scene.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class atmhack_script : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"atmhack_script",
                                                                "ShowLevelObjective"};
};

}  // namespace game
