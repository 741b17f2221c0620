#pragma once
// Jitters its object (the gameplay camera) for a few frames; the strength fades by a fixed
// amount per frame. A follow camera that places the object every frame takes the jitter off
// before it moves the camera and puts it back on after, so the shake shows on top of the follow.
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

  // The follow camera's side: take this frame's jitter off before placing the camera (so the
  // follow never builds on a jittered pose) and put it on again after.
  void RemoveJitter();
  void ApplyJitter();

  void Awake() override;

 private:
  engine::Routine ProcessShake();

  bool jittering_ = false;
  glm::vec3 jitterPos_{0.f};
  glm::vec4 jitterRot_{0.f};  // added to the quaternion's x, y, z, w
  bool applied_ = false;
  glm::vec3 cleanPos_{0.f};
  glm::quat cleanRot_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
