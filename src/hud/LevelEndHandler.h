#pragma once
// The level-complete and level-failed dialogs.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class LevelEndHandler : public engine::Component {
 public:
  using NextButtonPressed = void();
  using RestartButtonPressed = void();
  static inline engine::Event<NextButtonPressed> OnNextPressed{"LevelEndHandler", "OnNextPressed"};
  static inline engine::Event<RestartButtonPressed> OnRestartPressed{"LevelEndHandler",
                                                                     "OnRestartPressed"};
};

}  // namespace game
