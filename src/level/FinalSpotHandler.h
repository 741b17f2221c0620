#pragma once
// A destination marker that completes the level when the hero reaches it.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class FinalSpotHandler : public engine::Component {
 public:
  using LevelComplete = void();
  static inline engine::Event<LevelComplete> LevelCompleteHandler{"FinalSpotHandler",
                                                                  "LevelCompleteHandler"};
};

}  // namespace game
