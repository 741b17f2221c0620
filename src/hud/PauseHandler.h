#pragma once
// The pause dialog's buttons: resume play, or leave for the main menu or a restart.
#include "platform/core/Core.h"

namespace game {

class PauseHandler : public engine::Component {
 public:
  using ShowControls = void(engine::SceneObject* dialogueReference);
  using RestartButtonPressed = void();
  static inline engine::Event<ShowControls> ShowGameControls{"PauseHandler", "ShowGameControls"};
  static inline engine::Event<RestartButtonPressed> OnRestartPressed{"PauseHandler",
                                                                     "OnRestartPressed"};

  // Holds the fighter's on-screen joystick, frozen while the dialog is up.
  engine::Ref<engine::SceneObject> thirdPersonJoystick{"thirdPersonJoystick"};

  void ResumeClicked();
  void HomeClicked();
  void RestartClicked();
  void Hidemrec();
};

}  // namespace game
