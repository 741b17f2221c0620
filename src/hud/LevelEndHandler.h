#pragma once
// The buttons of the level-complete, level-failed and tutorial-end dialogs: on to the level
// selection, back to the main menu, the same level again, or the next level unlocked by a video.
#include "platform/core/Core.h"

namespace game {

class LevelEndHandler : public engine::Component {
 public:
  using NextButtonPressed = void();
  using RestartButtonPressed = void();
  static inline engine::Event<NextButtonPressed> OnNextPressed{"LevelEndHandler", "OnNextPressed"};
  static inline engine::Event<RestartButtonPressed> OnRestartPressed{"LevelEndHandler",
                                                                     "OnRestartPressed"};

  void NextClicked();
  void HomeClicked();
  void RestartClicked();
  // The failed dialog's unlock offer was taken.
  void VideoCompleted();
  void Hidemrec();

 private:
  // The fighter of fighting levels is let go when the level is left: destroyed on next and
  // home, only forgotten on restart.
  static void ReleaseFighter(bool destroy);
};

}  // namespace game
