#pragma once
// A trigger of the tutorial: the end of the walking lesson, or (isLevelComplete) the flight
// target. It tells the tutorial script once, when the robot first enters it.
#include "platform/core/Core.h"

namespace game {

class TutorialHandler;

class TutorialWalkPoint : public engine::Component {
 public:
  bool once = false;
  engine::Ref<TutorialHandler> tutorialHandler{"tutorialHandler"};
  bool isLevelComplete = false;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
