#pragma once
// An enemy's gun: fires shots at the hero. The game listens to ConsumePlayerHealth to take the
// shot's damage off the robot.
#include "platform/core/Core.h"

namespace engine {

class NPCAttack : public Component {
 public:
  using ConsumeHealth = void(float damage);
  static inline Event<ConsumeHealth> ConsumePlayerHealth{"NPCAttack", "ConsumePlayerHealth"};
};

}  // namespace engine
