/*
 * Shades with up to four point lights at once. Gather ranks the shining ones by distance to the
 * eye and copies their values into fixed arrays; Apply writes those arrays to a shader, so one
 * Gather can serve several shaders. Gather has to come first, or Apply sends the lights of an
 * earlier call.
 */
#include "platform/render/PointLights.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/PointLight.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

// The literal 4s must equal kMax, since Apply can write that many elements. The wrap gives a face
// edge-on to the light 0.3 of its strength and reaches zero at a dot product near -0.43.
const char* PointLights::Glsl() {
  return R"(
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
vec3 PointLighting(vec3 world, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPos[i] - world;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
    // Wrapped a little so a flash also lifts the faces turned half away from it.
    float lambert = clamp(dot(n, d / max(dist, 1e-4)) * 0.7 + 0.3, 0.0, 1.0);
    sum += uPointColor[i] * (fall * fall * lambert);
  }
  return sum;
}
)";
}

void PointLights::Gather(const glm::vec3& eye) {
  std::vector<std::pair<float, const PointLight*>> near;
  for (const PointLight* l : LiveList<PointLight>::All())
    if (l->shining()) near.push_back({glm::distance(l->transform().position(), eye), l});
  const std::size_t n = std::min<std::size_t>(near.size(), kMax);
  // Just the first n entries need to be in order; the rest are dropped.
  std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(n), near.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  count_ = static_cast<int>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const PointLight& l = *near[i].second;
    position_[i] = l.transform().position();
    color_[i] = l.color * l.intensity;
    range_[i] = l.range;
  }
}

void PointLights::Apply(ShaderProgram& shader) const {
  // Slots past the count keep old values; the shader's loop breaks before reading them.
  shader.Set("uPointCount", count_);
  for (int i = 0; i < count_; ++i) {
    const std::string k = "[" + std::to_string(i) + "]";
    shader.Set(("uPointPos" + k).c_str(), position_[i]);
    shader.Set(("uPointColor" + k).c_str(), color_[i]);
    shader.Set(("uPointRange" + k).c_str(), range_[i]);
  }
}

}  // namespace engine
