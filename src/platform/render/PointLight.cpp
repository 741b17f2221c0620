/*
 * Lights a shader with a single point light: the live list is searched for the lit one closest to
 * the eye, and its position, range and colour become two uniforms. The GLSL reads them per
 * fragment, so Apply has to run for each shader that splices it in.
 */
#include "platform/render/PointLight.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

namespace {

// The falloff is squared: halfway to the range, 0.5 * 0.5 leaves a quarter of the colour.
const char* kPointGlsl = R"(
uniform vec4 uPointPos;    // xyz position, w range
uniform vec3 uPointColor;  // colour times intensity; black when no light is lit
vec3 PointLighting(vec3 world, vec3 n) {
  if (uPointColor == vec3(0.0)) return vec3(0.0);
  vec3 d = uPointPos.xyz - world;
  float dist = length(d);
  if (dist >= uPointPos.w) return vec3(0.0);
  float falloff = 1.0 - dist / uPointPos.w;
  return uPointColor * falloff * falloff * max(dot(n, d / max(dist, 0.001)), 0.0);
}
)";

}  // namespace

const char* PointLight::Glsl() { return kPointGlsl; }

void PointLight::Apply(ShaderProgram& shader, const glm::vec3& eye) {
  const PointLight* nearest = nullptr;
  float best = 0.f;
  for (const PointLight* l : LiveList<PointLight>::All()) {
    if (l->intensity <= 0.f || l->range <= 0.f) continue;
    const float d = glm::distance(l->transform().position(), eye);
    if (!nearest || d < best) {
      nearest = l;
      best = d;
    }
  }
  if (!nearest) {
    // uPointPos keeps its old value here; the GLSL returns on black before reading it.
    shader.Set("uPointColor", glm::vec3(0.f));
    return;
  }
  shader.Set("uPointPos", glm::vec4(nearest->transform().position(), nearest->range));
  shader.Set("uPointColor", nearest->color * nearest->intensity);
}

}  // namespace engine
