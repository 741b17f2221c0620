/*
 * Eases a camera between two positions and two look points, starting over each time it is enabled.
 */
#include "missions/CutSceneMove.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace game {

void CutSceneMove::OnEnable() {
  elapsed_ = 0.f;
  Frame(0.f);
}

void CutSceneMove::LateUpdate() {
  elapsed_ += engine::Time::deltaTime();
  const float f = std::clamp((elapsed_ - delay) / std::max(seconds, 1e-3f), 0.f, 1.f);
  // Smoothstep, so the move starts and stops gently: a quarter of the time covers about 0.16 of
  // the way.
  Frame(f * f * (3.f - 2.f * f));
}

void CutSceneMove::Frame(float along) {
  const glm::vec3 pos = glm::mix(fromPos, toPos, along);
  const glm::vec3 look = glm::mix(fromLook, toLook, along);
  transform().SetPosition(pos);
  if (glm::length(look - pos) > 0.01f) transform().LookAt(look);
}

}  // namespace game
