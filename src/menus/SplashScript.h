#pragma once
// The first scene's splash: after a pause, goes to the game, or to the consent screen until the
// player has accepted it once.
#include "platform/core/Core.h"

namespace game {

class SplashScript : public engine::Component {
 public:
  static constexpr float kSplashSeconds = 4.f;
  void Start() override;

 private:
  engine::Routine LoadingScene();
};

}  // namespace game
