#pragma once
// The gang-of-three level and its two stages.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class TriosLevelHandler : public engine::Component {
 public:
  using ShowObjective = void();
  using PickingUpPosition = void(engine::Transform* pickPoint);
  using ExitPickingPosition = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"TriosLevelHandler",
                                                                "ShowLevelObjective"};
  static inline engine::Event<PickingUpPosition> SetPickUpPosition{"TriosLevelHandler",
                                                                   "SetPickUpPosition"};
  static inline engine::Event<ExitPickingPosition> OnExitPickingPosition{"TriosLevelHandler",
                                                                         "OnExitPickingPosition"};
};

}  // namespace game
