#pragma once
// Makes a trail's length pulse: it shrinks from its scene length in steps down to a tenth of a
// second, then flickers around that for as long as the object is active.
#include "platform/core/Core.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class TrailEffectManager : public engine::Component {
 public:
  static constexpr float kStep = 0.05f;
  static constexpr float kShortest = 0.1f;
  static constexpr float kInterval = 0.1f;

  engine::Ref<engine::TrailRenderer> trailRender{"trailRender"};
  bool isMoveUp = false;

  // One pulse step; each step starts the next.
  void showTrailEffect();

  void Start() override;

 private:
  engine::Routine PulseStep();
};

}  // namespace game
