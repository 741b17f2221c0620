#include "platform/render/ShadowCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowView FitShadowView(const glm::vec3& focus, const glm::vec3& sunDirection, float size,
                         int resolution, float depth) {
  glm::vec3 dir =
      glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : glm::vec3(0.f, -1.f, 0.f);
  // The light's axes depend on the sun alone, never on the focus: a moving focus then only
  // slides the box, which the snapping below keeps on the texel grid.
  const glm::vec3 up =
      std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  ShadowView out;
  out.view = glm::lookAtLH(glm::vec3(0.f), dir, up);
  size = std::max(size, 1.f);
  resolution = std::max(resolution, 1);
  depth = std::max(depth, 1.f);
  out.texel = size / static_cast<float>(resolution);
  const glm::vec3 p = glm::vec3(out.view * glm::vec4(focus, 1.f));
  const auto snap = [t = out.texel](float v) { return std::floor(v / t) * t; };
  const float x = snap(p.x), y = snap(p.y), z = snap(p.z);
  const float half = size * 0.5f;
  const glm::mat4 proj =
      glm::orthoLH_NO(x - half, x + half, y - half, y + half, z - depth, z + depth);
  out.viewProj = proj * out.view;
  out.range = 2.f * depth;
  return out;
}

}  // namespace engine
