#pragma once
// The push-from-a-roof opening scene.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class PushPerson_RoofTop : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"PushPerson_RoofTop",
                                                                "ShowLevelObjective"};
};

}  // namespace game
