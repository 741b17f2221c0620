/*
 * DoShake stores the pose and starts a routine that draws a fresh, weaker offset each frame. The
 * offsets stay in members so that RemoveJitter and ApplyJitter can lift the same jitter off and
 * lay it on again around a follow camera's move.
 */
#include "hero/ShakeCamera.h"

namespace game {

void ShakeCamera::Awake() { ExposeRoutine("ProcessShake", &ShakeCamera::ProcessShake); }

void ShakeCamera::DoShake() {
  OriginalPos = transform().position();
  OriginalRot = transform().rotation();
  StartRoutine("ProcessShake");
}

void ShakeCamera::RemoveJitter() {
  // Without a preceding ApplyJitter the saved pose is stale, and restoring it would throw the
  // camera back.
  if (!applied_) return;
  applied_ = false;
  transform().SetPosition(cleanPos_);
  transform().SetRotation(cleanRot_);
}

void ShakeCamera::ApplyJitter() {
  if (!jittering_) return;
  // Save the clean pose before adding anything, since RemoveJitter restores exactly this.
  cleanPos_ = transform().position();
  cleanRot_ = transform().rotation();
  applied_ = true;
  if (shakePosition) transform().SetPosition(cleanPos_ + jitterPos_);
  if (shakeRotation) {
    glm::quat q = cleanRot_;
    q.x += jitterRot_.x;
    q.y += jitterRot_.y;
    q.z += jitterRot_.z;
    q.w += jitterRot_.w;
    transform().SetRotation(q);
  }
}

engine::Routine ShakeCamera::ProcessShake() {
  if (isShakeRunning) co_return;
  isShakeRunning = true;
  float s = shakeIntensity;
  // Float steps of the decay leave a crumb (0.2 - 10 x 0.02 is not quite 0); a crumb is no shake.
  constexpr float kCrumb = 1e-5f;
  // With the minigun's intensity of 0.03 and the default decay of 0.02, s runs 0.03, 0.01, -0.01:
  // two jittered frames.
  while (s > kCrumb) {
    jittering_ = true;
    if (shakePosition) {
      jitterPos_ = engine::Random::InsideUnitSphere() * s;
      transform().SetPosition(OriginalPos + jitterPos_);
    }
    if (shakeRotation) {
      // Components are nudged directly, without normalising: the jitter is meant to be crude.
      jitterRot_.x = engine::Random::Range(-s, s) * 0.2f;
      jitterRot_.y = engine::Random::Range(-s, s) * 0.2f;
      jitterRot_.z = engine::Random::Range(-s, s) * 0.2f;
      jitterRot_.w = engine::Random::Range(-s, s) * 0.2f;
      glm::quat q = OriginalRot;
      q.x += jitterRot_.x;
      q.y += jitterRot_.y;
      q.z += jitterRot_.z;
      q.w += jitterRot_.w;
      transform().SetRotation(q);
    }
    s -= shakeDecay;
    co_await engine::NextFrame();
  }
  // From here ApplyJitter does nothing, so the follow camera's pose stands.
  jittering_ = false;
  jitterPos_ = glm::vec3(0.f);
  jitterRot_ = glm::vec4(0.f);
  isShakeRunning = false;
}

}  // namespace game
