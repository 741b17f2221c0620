/*
 * Start scales intensity by a linear fall-off over distance and hands it to the main camera's
 * ShakeCamera; at 22.5 units of a 45 radius, 0.35 becomes 0.175, and without a camera nothing
 * happens.
 */
#include "hero/BlastShake.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "hero/ShakeCamera.h"
#include "platform/render/Camera.h"

namespace game {

void BlastShake::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;  // a blast with nobody watching
  ShakeCamera* shake = camera->Get<ShakeCamera>();
  if (!shake) return;
  const float d = glm::distance(camera->transform().position(), transform().position());
  const float strength = intensity * std::clamp(1.f - d / std::max(radius, 1e-3f), 0.f, 1.f);
  if (strength <= 0.f) return;
  shake->shakeIntensity = strength;
  shake->DoShake();
}

}  // namespace game
