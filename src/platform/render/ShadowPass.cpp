#include "platform/render/ShadowPass.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

namespace {

// Normal offset and a small constant bias keep lit faces from shadowing themselves; the
// caster pass adds a slope-scaled offset on top. Towards the edge of the box the shadow fades
// out, so the box's border never shows as a line on the street.
const char* kLookup = R"(
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowOn;
uniform vec2 uShadowParams;  // depth bias, normal offset in world units
float Sunlight(vec3 world, vec3 n, vec3 toSun) {
  if (uShadowOn < 0.5) return 1.0;
  float facing = clamp(dot(n, toSun), 0.0, 1.0);
  vec4 s = uShadowMatrix * vec4(world + n * uShadowParams.y * (1.0 - facing * 0.5), 1.0);
  vec3 c = s.xyz / s.w * 0.5 + 0.5;
  float edge = max(abs(c.x - 0.5), abs(c.y - 0.5)) * 2.0;
  if (edge >= 1.0 || c.z >= 1.0) return 1.0;
  float z = c.z - uShadowParams.x;
  float lit = textureLod(uShadowMap, vec3(c.xy, z), 0.0);
  return mix(lit, 1.0, smoothstep(0.85, 1.0, edge));
}
)";

}  // namespace

const char* ShadowPass::LookupGlsl() { return kLookup; }

ShadowPass::~ShadowPass() { Release(); }

bool ShadowPass::Create(int resolution) {
  Release();
  requested_ = resolution;
  GLint most = 0;
  gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  resolution_ = std::clamp(resolution, 64, std::max(static_cast<int>(most), 64));
  if (!CreateMap(maps_[0]) || !CreateMap(maps_[1])) {
    Release();
    if (!warned_) Log::Info("render: no depth-texture target; drawing without shadows");
    warned_ = true;
    return false;
  }
  return true;
}

bool ShadowPass::CreateMap(Map& map) {
  gl::GenTextures(1, &map.depthTex);
  gl::BindTexture(GL_TEXTURE_2D, map.depthTex);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution_, resolution_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering on a compare texture gives each tap a 2x2 blend of the depth tests.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::BindTexture(GL_TEXTURE_2D, 0);
  gl::GenFramebuffers(1, &map.fbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depthTex, 0);
  const GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  bool failed = false;
  while (gl::GetError() != GL_NO_ERROR) failed = true;
  return complete && !failed;
}

void ShadowPass::Release() {
  for (Map& map : maps_) {
    if (gl::Loaded()) {
      if (map.fbo) gl::DeleteFramebuffers(1, &map.fbo);
      if (map.depthTex) gl::DeleteTextures(1, &map.depthTex);
    }
    map = {};
  }
  drawn_ = false;
}

void ShadowPass::Begin(const ShadowView& view) {
  const int back = 1 - front_;
  views_[back] = view;
  if (!maps_[back].fbo) return;
  gl::BindFramebuffer(GL_FRAMEBUFFER, maps_[back].fbo);
  gl::Viewport(0, 0, resolution_, resolution_);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Disable(GL_BLEND);
  // Both faces cast: the kit's thin parts (a hand, a wheel arch) are not closed shells.
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 2.f);
}

void ShadowPass::End() {
  const int back = 1 - front_;
  if (!maps_[back].fbo) return;
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(0.f, 0.f);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  front_ = back;
  drawn_ = true;
}

void ShadowPass::Apply(ShaderProgram& program) const {
  program.Set("uShadowMap", kUnit);
  const Map& map = maps_[front_];
  const ShadowView& view = views_[front_];
  const bool on = drawn_ && map.fbo;
  program.Set("uShadowOn", on ? 1.f : 0.f);
  if (!on) return;
  program.Set("uShadowMatrix", view.viewProj);
  // The map's depth runs 0..1 over the box's range; a few centimetres of bias and a texel and
  // a half of normal offset are enough at the map's texel size.
  program.Set("uShadowParams", glm::vec2(0.03f / std::max(view.range, 1e-3f), view.texel * 1.5f));
  gl::ActiveTexture(GL_TEXTURE0 + kUnit);
  gl::BindTexture(GL_TEXTURE_2D, map.depthTex);
  gl::ActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
