#include "hero/ShakeCamera.h"

namespace game {

void ShakeCamera::Awake() { ExposeRoutine("ProcessShake", &ShakeCamera::ProcessShake); }

void ShakeCamera::DoShake() {
  OriginalPos = transform().position();
  OriginalRot = transform().rotation();
  StartRoutine("ProcessShake");
}

engine::Routine ShakeCamera::ProcessShake() {
  if (isShakeRunning) co_return;
  isShakeRunning = true;
  float s = shakeIntensity;
  // Float steps of the decay leave a crumb (0.2 - 10 x 0.02 is not quite 0); a crumb is no shake.
  constexpr float kCrumb = 1e-5f;
  while (s > kCrumb) {
    if (shakePosition)
      transform().SetPosition(OriginalPos + engine::Random::InsideUnitSphere() * s);
    if (shakeRotation) {
      // Components are nudged directly, without normalising: the jitter is meant to be crude.
      glm::quat q = OriginalRot;
      q.x += engine::Random::Range(-s, s) * 0.2f;
      q.y += engine::Random::Range(-s, s) * 0.2f;
      q.z += engine::Random::Range(-s, s) * 0.2f;
      q.w += engine::Random::Range(-s, s) * 0.2f;
      transform().SetRotation(q);
    }
    s -= shakeDecay;
    co_await engine::NextFrame();
  }
  isShakeRunning = false;
}

}  // namespace game
