#include "platform/render/PointLight.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <string>
#include <utility>

#include "platform/core/Transform.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

namespace {

const char* kPointGlsl = R"(
uniform int uPointCount;
uniform vec4 uPointPos[4];    // xyz position, w range
uniform vec3 uPointColor[4];  // colour times intensity
vec3 PointLighting(vec3 world, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPos[i].xyz - world;
    float dist = length(d);
    float reach = max(uPointPos[i].w, 0.001);
    if (dist >= reach) continue;
    float falloff = 1.0 - dist / reach;
    sum += uPointColor[i] * falloff * falloff * max(dot(n, d / max(dist, 0.001)), 0.0);
  }
  return sum;
}
)";

}  // namespace

const char* PointLight::Glsl() { return kPointGlsl; }

void PointLight::Apply(ShaderProgram& shader, const glm::vec3& eye) {
  std::array<std::pair<float, const PointLight*>, kMaxLit> nearest{};
  int count = 0;
  for (const PointLight* l : LiveList<PointLight>::All()) {
    if (l->intensity <= 0.f || l->range <= 0.f) continue;
    const float d = glm::distance(l->transform().position(), eye);
    if (count < kMaxLit) {
      nearest[static_cast<std::size_t>(count++)] = {d, l};
    } else {
      auto far = std::max_element(nearest.begin(), nearest.end(),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
      if (d < far->first) *far = {d, l};
    }
  }
  shader.Set("uPointCount", count);
  static const char* kPos[kMaxLit] = {"uPointPos[0]", "uPointPos[1]", "uPointPos[2]",
                                      "uPointPos[3]"};
  static const char* kColor[kMaxLit] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]",
                                        "uPointColor[3]"};
  for (int i = 0; i < count; ++i) {
    const PointLight& l = *nearest[static_cast<std::size_t>(i)].second;
    shader.Set(kPos[i], glm::vec4(l.transform().position(), l.range));
    shader.Set(kColor[i], l.color * l.intensity);
  }
}

}  // namespace engine
