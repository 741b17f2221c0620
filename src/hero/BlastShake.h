#pragma once
// Shakes the gameplay camera once when a blast goes off: hard close by, fading with distance,
// nothing beyond `radius`. Sits on explosion copies; the shake itself is the camera's
// ShakeCamera.
#include "platform/core/Core.h"

namespace game {

class BlastShake : public engine::Component {
 public:
  float intensity = 0.35f;
  float radius = 45.f;

  void Start() override;
};

}  // namespace game
