/*
 * Paints the sky with one screen-covering triangle, turning each pixel back into a world-space
 * view direction and colouring it by height and by closeness to the sun. Draw does nothing until
 * Create has succeeded, and it relies on the opaque scene's depth already being in the target.
 */
#include "platform/render/SkyPass.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/render/GlApi.h"

namespace engine {

namespace {

// One triangle that covers the screen, made from the vertex index alone.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind all geometry
}
)";

// The haze reaches the full ground colour once up falls to -1/6. uSunDir points the way the light
// travels, so it is negated to face the sun; the power of 700 gives a tight disc, the power of 12
// a wide faint halo.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamPos);
  float up = dir.y;
  vec3 sky = mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55));
  vec3 below = mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
  vec3 c = up >= 0.0 ? sky : below;
  float sun = max(dot(dir, -uSunDir), 0.0);
  c += uSunColor * (pow(sun, 700.0) * 1.6 + pow(sun, 12.0) * 0.18);
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace

bool SkyPass::Create(bool gles) {
  if (!shader_.Build("sky", kSkyVertex, kSkyFragment, gles)) return false;
  gl::GenVertexArrays(1, &vao_);
  return vao_ != 0;
}

void SkyPass::Release() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  vao_ = 0;
  shader_.Release();
}

void SkyPass::Draw(const glm::mat4& viewProj, const glm::vec3& cameraPos,
                   const glm::vec3& sunDirection, const RenderSettings& settings) {
  if (!vao_) return;
  // Drawn at the far plane after the opaque scene, so only the uncovered pixels are shaded.
  gl::Enable(GL_DEPTH_TEST);
  // The triangle lies at depth 1.0, the usual clear value, so a strict less-than test would reject
  // it on empty pixels.
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_BLEND);
  shader_.Use();
  shader_.Set("uInvViewProj", glm::inverse(viewProj));
  shader_.Set("uCamPos", cameraPos);
  shader_.Set("uZenith", settings.skyZenith);
  shader_.Set("uHorizon", settings.skyHorizon);
  shader_.Set("uGround", settings.skyGround);
  shader_.Set("uSunDir", glm::normalize(sunDirection));
  shader_.Set("uSunColor", settings.sunGlow);
  gl::BindVertexArray(vao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::BindVertexArray(0);
  // The mask also blocks depth clears, so writes must be back on before the next one.
  gl::DepthMask(GL_TRUE);
}

}  // namespace engine
