#pragma once
// Small measurements the movement tests share.
#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"

namespace testsupport {

// Distance between two objects on the ground plane (height ignored).
inline float GroundDistance(const engine::SceneObject& a, const engine::SceneObject& b) {
  glm::vec3 d = a.transform().position() - b.transform().position();
  d.y = 0.f;
  return glm::length(d);
}

}  // namespace testsupport
