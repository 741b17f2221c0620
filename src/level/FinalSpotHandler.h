#pragma once
// A destination marker. The first time the hero enters its trigger the robot stops taking
// input and, two seconds later, the level is announced as won; then the marker hides its mesh.
#include "platform/core/Core.h"

namespace game {

class FinalSpotHandler : public engine::Component {
 public:
  using LevelComplete = void();
  static inline engine::Event<LevelComplete> LevelCompleteHandler{"FinalSpotHandler",
                                                                  "LevelCompleteHandler"};

  static constexpr const char* kHeroTag = "Player";
  static constexpr float kCompleteDelay = 2.f;

  bool once = false;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Complete();
};

}  // namespace game
