#pragma once
// The splash screen's progress bar: fills over the splash's wait, so the first seconds show
// the game is starting rather than a still frame.
#include "platform/core/Core.h"

namespace engine {
class Image;
}

namespace game {

class SplashProgress : public engine::Component {
 public:
  engine::Ref<engine::Image> fill{"fill"};
  float seconds = 4.f;

  void Start() override;
  void Update() override;

 private:
  double startedAt_ = 0.0;
};

}  // namespace game
