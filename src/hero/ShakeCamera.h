#pragma once
// Jitters its object (the gameplay camera) for a few frames; the strength fades by a fixed
// amount per frame.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace game {

class ShakeCamera : public engine::Component {
 public:
  bool shakePosition = false;
  bool shakeRotation = false;
  float shakeIntensity = 0.5f;
  float shakeDecay = 0.02f;
  glm::vec3 OriginalPos{0.f};
  glm::quat OriginalRot{1.f, 0.f, 0.f, 0.f};
  bool isShakeRunning = false;

  // One shake at the current shakeIntensity; a shake already running goes on alone.
  void DoShake();

  void Awake() override;

 private:
  engine::Routine ProcessShake();
};

}  // namespace game
