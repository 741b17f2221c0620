#pragma once
// The ambulance run opening scene.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class AmbulanceHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"AmbulanceHandler",
                                                                "ShowLevelObjective"};
};

}  // namespace game
