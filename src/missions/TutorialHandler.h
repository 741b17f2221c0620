#pragma once
// The tutorial level that teaches walking and flying.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class TutorialHandler : public engine::Component {
 public:
  using JoyStickManager = void();
  using LevelComplete = void();
  static inline engine::Event<JoyStickManager> DisableJoyStick{"TutorialHandler",
                                                               "DisableJoyStick"};
  static inline engine::Event<LevelComplete> LevelCompleteHandler{"TutorialHandler",
                                                                  "LevelCompleteHandler"};
};

}  // namespace game
