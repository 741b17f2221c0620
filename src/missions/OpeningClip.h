#pragma once
// Gives an actor a clip of its own while its opening's camera is on (robbers aiming round the
// street, a thug kicking): the model plays it, and once the camera is off the model goes back
// to what drove it before (its animator, or how fast it moves) and this component rests.
#include <string>

#include "platform/core/Core.h"

namespace engine {
class JointAnimator;
}

namespace game {

class OpeningClip : public engine::Component {
 public:
  std::string clip;
  float pace = 1.f;  // so a row of doubles does not move in step
  engine::Ref<engine::SceneObject> camera{"camera"};
  engine::Ref<engine::JointAnimator> model{"model"};

  void Update() override;

 private:
  bool shown_ = false;
  float paceBefore_ = 1.f;
};

}  // namespace game
