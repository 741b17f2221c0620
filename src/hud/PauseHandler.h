#pragma once
// The pause dialog.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class PauseHandler : public engine::Component {
 public:
  using ShowControls = void(engine::SceneObject* dialogueReference);
  using RestartButtonPressed = void();
  static inline engine::Event<ShowControls> ShowGameControls{"PauseHandler", "ShowGameControls"};
  static inline engine::Event<RestartButtonPressed> OnRestartPressed{"PauseHandler",
                                                                     "OnRestartPressed"};
};

}  // namespace game
