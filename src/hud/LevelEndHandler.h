#pragma once
// The buttons of the level-complete, level-failed and tutorial-end dialogs: on to the level
// selection, back to the main menu, the same level again, or the next level unlocked by a video.
#include <string>

#include "platform/core/Core.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LevelEndHandler : public engine::Component {
 public:
  using NextButtonPressed = void();
  using RestartButtonPressed = void();
  static inline engine::Event<NextButtonPressed> OnNextPressed{"LevelEndHandler", "OnNextPressed"};
  static inline engine::Event<RestartButtonPressed> OnRestartPressed{"LevelEndHandler",
                                                                     "OnRestartPressed"};

  // The failed dialog's offer: its WATCH button and the line that tells the player what the
  // video is doing (set by the builder; the other end dialogs have none).
  engine::Ref<engine::Button> watchButton{"watchButton"};
  engine::Ref<engine::Text> videoMessage{"videoMessage"};

  // How long WATCH waits for a video still loading, and how long a message stays up.
  static constexpr float kVideoWaitSeconds = 4.f;
  static constexpr float kMessageSeconds = 3.f;
  static constexpr const char* kLoadingText = "Loading the video...";
  static constexpr const char* kPlayingText = "The video is playing...";
  static constexpr const char* kNoVideoText = "No video right now, try later";
  static constexpr const char* kClosedEarlyText = "Watch to the end to unlock";

  void NextClicked();
  void HomeClicked();
  void RestartClicked();
  // WATCH: a rewarded video; the next level unlocks (VideoCompleted) only once it has been
  // watched to its end. Not ready: the player is told so, and nothing else happens.
  void WatchVideoClicked();
  // The failed dialog's unlock offer was taken.
  void VideoCompleted();
  void Hidemrec();

 private:
  engine::Routine WatchVideo();
  engine::Routine ShowOfferAgainLater();
  void VideoClosed(bool watchedToTheEnd);
  void Say(const std::string& text);
  void SetWatchable(bool on);
  bool watching_ = false;
  std::string offerText_;

  // The fighter of fighting levels is let go when the level is left: destroyed on next and
  // home, only forgotten on restart.
  static void ReleaseFighter(bool destroy);
};

}  // namespace game
