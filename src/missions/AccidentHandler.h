#pragma once
// The traffic accident opening scene.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class AccidentHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"AccidentHandler",
                                                                "ShowLevelObjective"};
};

}  // namespace game
