#pragma once
// Shows the clips a mission script plays on an actor's legacy animation ("GotShot", "attack 1",
// "run", ...) on the actor's model: each newly started clip plays its model clip.
#include <map>
#include <string>

#include "platform/core/Core.h"

namespace engine {
class Animation;
class JointAnimator;
}  // namespace engine

namespace game {

class ActorClips : public engine::Component {
 public:
  // Script clip name -> model clip name.
  std::map<std::string, std::string> clips;
  engine::Ref<engine::Animation> animation{"animation"};
  engine::Ref<engine::JointAnimator> model{"model"};

  void Update() override;

 private:
  std::string shown_;
};

}  // namespace game
