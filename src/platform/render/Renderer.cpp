#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RenderPoses.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlErrors.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLights.h"
#include "platform/render/SeeThrough.h"
#include "platform/render/ShadowCamera.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {

// No #version line here or in the fragment text: ShaderProgram::Build puts it in front. The world
// position goes along to the fragment stage because fog and shadows are worked out per pixel from
// it.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec2 uTiling;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv * uTiling;
  gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCamPos;
uniform float uUnlit;
uniform sampler2D uEmission;
uniform vec3 uEmissionColor;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef SEE_THROUGH
  DitherAway(ClearViewDrop(vWorld));
#endif
  vec4 base = uColor * texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  if (diffuse > 0.0 && uUnlit < 0.5) diffuse *= Sunlight(vWorld, n, -uLightDir);
  vec3 lit = mix(base.rgb * (uAmbient + uLightColor * diffuse + PointLighting(vWorld, n)), base.rgb,
                 uUnlit);
  if (uEmissionColor != vec3(0.0)) lit += texture(uEmission, vUv).rgb * uEmissionColor;
  float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, f), base.a);
}
)";

// Texture unit of the emission maps (0 main textures, 1 model slots, 2 the shadow map).
constexpr int kEmissionUnit = 3;

// Measured with the steady clock, so setting the system time does not disturb the figures.
double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

Renderer::Renderer() : ui_(std::make_unique<UiPainter>()) {}

// Defined here because UiPainter is only declared in the header, and unique_ptr needs the full
// type to delete it.
Renderer::~Renderer() {
  if (window_) ReleaseResources();
}

bool Renderer::SetWindow(Window* window) {
  if (window_ == window) return ready_;
  if (window_) ReleaseResources();
  window_ = window;
  ready_ = false;
  hasFrame_ = false;
  shownOnce_ = false;
  if (!window_) {
    Engine::Get().SetRendering(false);
    return false;
  }
  window_->MakeCurrent();
  // Pointers arrive in window units from the first frame on.
  EventSystem::Get().SetScreenSize(
      {static_cast<float>(window_->width()), static_cast<float>(window_->height())});
  ready_ = CreateResources();
  if (!ready_) {
    Log::Error("render: cannot set up drawing; the window stays blank");
    ReleaseResources();
  }
  Engine::Get().SetRendering(ready_);
  return ready_;
}

// A window other than the one drawn into is ignored, so closing it does not stop the drawing. The
// context is made current first because GL deletes objects in the current context.
void Renderer::DetachWindow(Window& window) {
  if (window_ != &window) return;
  window_->MakeCurrent();
  ReleaseResources();
  window_ = nullptr;
  ready_ = false;
  hasFrame_ = false;
  Engine::Get().SetRendering(false);
}

bool Renderer::CreateResources() {
  // Only what the interface draws with: the 3D scene's programs wait until the first frame is
  // out (CreateSceneResources), so the window shows its first picture sooner.
  if (!sprites_.Create(window_->isGles())) return false;
  if (!ui_->Create()) Log::Warning("render: interface text is unavailable");
  GlErrors::Check("set-up");
  return true;
}

bool Renderer::CreateSceneResources() {
  if (sceneReady_) return true;
  const bool gles = window_->isGles();
  const std::string meshFragment =
      std::string(ShadowPass::LookupGlsl()) + PointLights::Glsl() + SeeThroughGlsl() + kMeshFragment;
  bool made = meshShader_.Build("mesh", kMeshVertex, meshFragment, gles);
  // A shader that can discard loses the early depth test on a software rasteriser, so only what
  // may stand in the clear view is drawn with the dithering one.
  if (made && !clearShader_.Build("mesh see-through", kMeshVertex,
                                  "#define SEE_THROUGH\n" + meshFragment, gles))
    Log::Warning("render: nothing is thinned before what the camera follows (no shader)");
  made = made && models_.Create(gles);
  if (made && !sky_.Create(gles))
    Log::Warning("render: no sky gradient; the clear colour shows instead");
  GlErrors::Check("set-up");
  if (!made) {
    Log::Error("render: cannot set up drawing; the window stays blank");
    ReleaseResources();
    ready_ = false;
    Engine::Get().SetRendering(false);
    return false;
  }
  sceneReady_ = true;
  return true;
}

void Renderer::ReleaseResources() {
  targets_.Release();
  ui_->Release(cache_);
  cache_.Release();
  sprites_.Release();
  meshShader_.Release();
  clearShader_.Release();
  sceneReady_ = false;
  models_.Release();
  shadow_.Release();
  shadowTried_ = false;
  sky_.Release();
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (colorTex_) gl::DeleteTextures(1, &colorTex_);
  if (depthRb_) gl::DeleteRenderbuffers(1, &depthRb_);
  fbo_ = colorTex_ = depthRb_ = 0;
  multisample_.Release();
  scene_.Release();
  targetWidth_ = targetHeight_ = 0;
  sceneWidth_ = sceneHeight_ = askedWidth_ = askedHeight_ = sceneSamples_ = 0;
}

// A false result is no error: Render then finds multisample_ not made and draws straight into
// fbo_. The log line appears only when both the setting and the context allow at least 2 samples,
// so msaaSamples = 1 stays quiet.
bool Renderer::CreateMultisample(int width, int height) {
  if (multisample_.Create(width, height, settings.msaaSamples)) return true;
  // The context offers samples but no multisampled frame of this kind: no anti-aliasing.
  if (std::min(settings.msaaSamples, MultisampleTarget::MostSamples()) >= 2)
    Log::Info("render: no multisampled frame; drawing without anti-aliasing");
  return false;
}

bool Renderer::EnsureTarget(int width, int height, int sceneWidth, int sceneHeight) {
  if (!fbo_ || width != targetWidth_ || height != targetHeight_) {
    if (!EnsureFrame(width, height)) return false;
  } else if (sceneWidth == askedWidth_ && sceneHeight == askedHeight_ &&
             settings.msaaSamples == sceneSamples_) {
    return true;
  }
  // A smaller frame that cannot be made is asked for once, not every frame.
  askedWidth_ = sceneWidth;
  askedHeight_ = sceneHeight;
  sceneSamples_ = settings.msaaSamples;
  scene_.Release();
  if ((sceneWidth != width || sceneHeight != height) &&
      !scene_.CreateSingle(sceneWidth, sceneHeight)) {
    Log::Info("render: no smaller frame for the 3D picture; drawing it at the window's size");
    sceneWidth = width;
    sceneHeight = height;
  }
  sceneWidth_ = sceneWidth;
  sceneHeight_ = sceneHeight;
  multisample_.Release();
  multisampleDue_ = true;  // made by the first frame with a 3D picture
  return true;
}

bool Renderer::EnsureFrame(int width, int height) {
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (colorTex_) gl::DeleteTextures(1, &colorTex_);
  if (depthRb_) gl::DeleteRenderbuffers(1, &depthRb_);
  gl::GenTextures(1, &colorTex_);
  gl::BindTexture(GL_TEXTURE_2D, colorTex_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::GenRenderbuffers(1, &depthRb_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  gl::GenFramebuffers(1, &fbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthRb_);
  const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render: the off-screen frame cannot be made (status " + std::to_string(status) +
               ")");
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  targetWidth_ = width;
  targetHeight_ = height;
  hasFrame_ = false;
  return true;
}

// The names stand in the order of the Pass enum, so a new pass needs its name at the same place;
// one left out at the end would be a null pointer. Numbers out of range give "?".
const char* Renderer::PassName(int pass) {
  static constexpr const char* kNames[kPassCount] = {
      "targets", "meshes", "models", "sky+blended", "sprites", "interface", "shadow"};
  return pass >= 0 && pass < kPassCount ? kNames[pass] : "?";
}

void Renderer::Render() {
  if (!window_ || !ready_) return;
  const auto start = std::chrono::steady_clock::now();
  window_->MakeCurrent();
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  if (w <= 0 || h <= 0) return;  // minimised
  const float scale = std::clamp(settings.renderScale, 0.25f, 1.f);
  if (!EnsureTarget(w, h, std::max(1, static_cast<int>(std::lround(w * scale))),
                    std::max(1, static_cast<int>(std::lround(h * scale)))))
    return;
  const int sw = sceneWidth_, sh = sceneHeight_;
  const bool scaled = sw != w || sh != h;
  models_.detailScale = settings.detailScale;
  sprites_.ResetCounters();
  drawCalls_ = 0;
  culled_ = 0;
  triangles_ = 0;
  // Pictures in the interface (the garage's robot) are drawn without the sun's shadows.
  const bool mapFromLastFrame = shadow_.drawn();
  shadow_.Skip();
  auto mark = std::chrono::steady_clock::now();
  auto lap = [&](Pass pass) {
    passMs_[pass] = MsSince(mark);
    mark = std::chrono::steady_clock::now();
  };
  DrawCameraTargets();
  lap(kTargets);
  if (!ready_) return;

  // The scene is shaded with the map drawn at the end of the last frame (see ShadowPass).
  Camera* camera = Camera::Current();
  if (camera && !CreateSceneResources()) return;
  shadow_.Restore(mapFromLastFrame && camera && settings.shadows);
  shadowed_ = shadow_.drawn();
  // Flat interface alone (the splash) has no edges to smooth and is drawn straight into the
  // readable target: making, clearing and resolving the multisampled frame was most of the
  // cost of the window's first frame on a software rasteriser.
  if (camera && multisampleDue_) {
    multisampleDue_ = false;
    CreateMultisample(sw, sh);
  }
  const bool smooth = camera && multisample_.made();
  // The window's very first picture, when it is interface alone, goes straight to the window:
  // copying the readable frame over is a draw whose shaders the driver compiles first (~30 ms on
  // a software rasteriser), paid from the second frame on; a screenshot of this one reads the
  // picture on screen.
  const bool direct = !shownOnce_ && !camera && !scaled;
  shownOnce_ = true;

  // With anti-aliasing the frame is drawn multisampled and resolved into the readable target.
  gl::BindFramebuffer(GL_FRAMEBUFFER, direct              ? 0u
                                      : smooth            ? multisample_.framebuffer()
                                      : scaled            ? scene_.framebuffer()
                                                          : fbo_);
  gl::Viewport(0, 0, sw, sh);
  const glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4(0.f, 0.f, 0.f, 1.f);
  gl::ClearColor(clear.r, clear.g, clear.b, 1.f);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (camera) {
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProj = camera->ProjectionMatrix(aspect) * view;
    DrawMeshes(*camera, view, viewProj, glm::vec2(sw, sh));
    mark = std::chrono::steady_clock::now();
    DrawSprites(view, viewProj);
    lap(kSprites);
  } else {
    passMs_[kMeshes] = passMs_[kModels] = passMs_[kSkyAndBlended] = passMs_[kSprites] = 0.0;
  }
  if (scaled) {
    // The interface is drawn sharp over the scaled-up picture.
    if (smooth) multisample_.ResolveInto(scene_.framebuffer());
    scene_.ScaleInto(fbo_, w, h);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::Viewport(0, 0, w, h);
  }
  DrawInterface(w, h);
  lap(kInterface);
  drawCalls_ += sprites_.drawCalls();
  GlErrors::Check("frame");
  if (++frames_ % 300 == 0) {
    targets_.Sweep();
    cache_.Sweep();
  }
  submitMs_ = MsSince(start) + shadowMs_;  // the map drawn after the last frame, for this one
  passMs_[kShadow] = shadowMs_;
  shadowMs_ = 0.0;

  const auto presentStart = std::chrono::steady_clock::now();
  if (!direct) {
    if (!scaled && smooth) multisample_.ResolveInto(fbo_);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  GlErrors::Check("present");
  window_->SwapBuffers();
  hasFrame_ = true;
  lastDirect_ = direct;
  // Next frame's shadows, from this frame's poses, once this frame is out: every change of
  // target makes a software rasteriser finish what came before, so drawn here the map waits
  // for nothing and is ready before the next frame begins. Its drawing counts as the next
  // frame's submission.
  if (camera && settings.shadows) {
    DrawShadowMap(*camera);
    gl::Flush();
  } else {
    shadow_.Skip();
  }
  // The first picture is out: the scene's programs are made now, before a 3D frame needs them.
  if (!CreateSceneResources()) return;
  presentMs_ = MsSince(presentStart) - shadowMs_;
}

void Renderer::DrawCameraTargets() {
  for (Camera* c : LiveList<Camera>::All()) {
    if (!c->enabled() || !c->targetTexture) continue;
    if (!CreateSceneResources()) return;
    if (!targets_.Begin(cache_, c->targetTexture, settings.msaaSamples, c->backgroundColor))
      continue;
    const float aspect = static_cast<float>(c->targetTexture->width()) /
                         static_cast<float>(c->targetTexture->height());
    const glm::mat4 view = c->ViewMatrix();
    DrawMeshes(*c, view, c->ProjectionMatrix(aspect) * view,
               glm::vec2(c->targetTexture->width(), c->targetTexture->height()));
    targets_.End();
  }
}

// Only the first enabled light in the list counts; further ones add nothing. Meshes, models, sky
// and shadow map all get their sun from here, so shading and shadows agree.
Renderer::Sun Renderer::SunLight() const {
  Sun sun{settings.defaultSunDirection, settings.defaultSunColor};
  for (Light* l : LiveList<Light>::All()) {
    if (!l->enabled()) continue;
    sun = {l->transform().forward(), l->color * l->intensity};
    break;
  }
  // Normalising a zero vector would give NaN and spoil the shading, so such a light shines
  // straight down. The others do need scaling to length 1: the default direction is about 0.98
  // long.
  sun.direction = glm::length(sun.direction) < 1e-6f ? glm::vec3(0.f, -1.f, 0.f)
                                                     : glm::normalize(sun.direction);
  return sun;
}

// Fits the map around the point the camera follows, or a point 15 units ahead of it when it
// follows nothing. If there is no map to draw into, it returns with shadowMs_ still at the 0 that
// Render set.
void Renderer::DrawShadowMap(const Camera& camera) {
  const auto start = std::chrono::steady_clock::now();
  // The map is made on first use and again when the size setting changes. A failed attempt is not
  // repeated each frame; only ReleaseResources allows another.
  if (!shadowTried_ || (shadow_.available() && shadow_.requested() != settings.shadowMapSize)) {
    shadowTried_ = true;
    shadow_.Create(settings.shadowMapSize);
  }
  if (!shadow_.available()) return;
  const Transform& eye = camera.transform();
  const Transform* followed = camera.focus.get();
  glm::vec3 focus = followed ? followed->position() : eye.position() + eye.forward() * 15.f;
  // Most of what the player sees lies ahead: the box reaches further ahead than behind.
  glm::vec3 ahead = eye.forward();
  // Flattened, so that a camera looking down moves the box along the ground and not into it.
  // Looking straight down leaves no direction, and the box stays on the focus. With a
  // shadowDistance of 72 the shift is 14.4 units.
  ahead.y = 0.f;
  if (glm::length(ahead) > 1e-3f) focus += glm::normalize(ahead) * settings.shadowDistance * 0.2f;
  const ShadowView view = FitShadowView(focus, SunLight().direction, settings.shadowDistance,
                                        shadow_.resolution(), settings.shadowDistance * 1.5f);
  shadow_.Begin(view);
  models_.DrawDepth(view.viewProj, Frustum(view.viewProj), focus);
  shadow_.End();
  drawCalls_ += models_.depthDrawCalls();
  triangles_ += models_.depthTriangles();
  shadowMs_ = MsSince(start);
}

void Renderer::DrawMeshes(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj,
                          const glm::vec2& viewport) {
  (void)view;
  const auto meshStart = std::chrono::steady_clock::now();
  struct Item {
    const MeshRenderer* renderer;
    glm::mat4 model;
    float distance;
    bool clear;  // may stand in the clear view: drawn with the dithering shader
  };
  const Frustum frustum(viewProj);
  const glm::vec3 camPos = camera.transform().position();
  const ClearView& clearView = camera.clearView;
  const bool clearing = clearView.on() && clearShader_.valid();
  // Whether a ball comes within the clear view's radius of the line from the camera to its
  // target: the cone lies inside that capsule.
  auto inClearView = [&](const glm::vec3& c, float r) {
    const glm::vec3 axis = clearView.target - camPos;
    const float len2 = glm::dot(axis, axis);
    const float t = len2 > 0.f ? std::clamp(glm::dot(c - camPos, axis) / len2, 0.f, 1.f) : 0.f;
    return glm::distance(c, camPos + axis * t) < r + clearView.radius;
  };
  std::vector<Item> opaque, transparent;
  for (MeshRenderer* r : LiveList<MeshRenderer>::All()) {
    if (!r->visible()) continue;
    const Transform& t = r->transform();
    const glm::mat4 model = RenderPoses::Model(t);
    const glm::vec3 s = t.lossyScale();
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const glm::vec3 center = glm::vec3(model * glm::vec4(r->mesh->boundsCenter(), 1.f));
    const float radius = r->mesh->boundsRadius() * scale;
    const float distance = glm::distance(center, camPos);
    if ((r->cullDistance > 0.f && distance - radius > r->cullDistance * settings.detailScale) ||
        !frustum.Sees(center, radius)) {
      ++culled_;
      continue;
    }
    const bool blended = r->sharedMaterial->transparent || r->sharedMaterial->color.a < 0.999f;
    // What is blended is see-through already.
    Item item{r, model, distance, clearing && !blended && inClearView(center, radius)};
    (blended ? transparent : opaque).push_back(item);
  }
  // Fewer texture switches for the opaque pass; back to front for the blended one.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    const auto* ta = a.renderer->sharedMaterial->mainTexture.get();
    const auto* tb = b.renderer->sharedMaterial->mainTexture.get();
    return ta != tb ? ta < tb : a.distance < b.distance;
  });
  std::sort(transparent.begin(), transparent.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });

  const Sun sun = SunLight();
  const glm::vec3 lightDir = sun.direction, lightColor = sun.color;

  auto frameUniforms = [&](ShaderProgram& shader) {
    shader.Use();
    shader.Set("uViewProj", viewProj);
    shader.Set("uTex", 0);
    shader.Set("uEmission", kEmissionUnit);
    shader.Set("uLightDir", lightDir);
    shader.Set("uLightColor", lightColor);
    shader.Set("uAmbient", settings.ambientColor);
    shader.Set("uFogColor", settings.FogColour());
    // No fog is fog that starts beyond anything the camera can see.
    shader.Set("uFog", settings.fog ? glm::vec2(settings.fogStart, settings.fogEnd)
                                    : glm::vec2(1e9f, 2e9f));
    shader.Set("uCamPos", camPos);
    shadow_.Apply(shader);
    points_.Apply(shader);
  };
  points_.Gather(camPos);
  if (clearing) {
    frameUniforms(clearShader_);
    clearShader_.Set("uClearEye", camPos);
    clearShader_.Set("uClearTarget", clearView.target);
    clearShader_.Set("uClearRadius", clearView.radius);
    clearShader_.Set("uClearStop", clearView.stopShort);
    clearShader_.Set("uClearAmount", clearView.amount);
  }
  frameUniforms(meshShader_);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // Our triangles face out by (b - a) x (c - a); with +Z into the screen that is clockwise.
  gl::FrontFace(GL_CW);

  const std::shared_ptr<Texture> white = TextureGenerator::White();
  auto draw = [&](const Item& item) {
    const Material& m = *item.renderer->sharedMaterial;
    const auto& tex = m.mainTexture ? m.mainTexture : white;
    gl::BindTexture(GL_TEXTURE_2D, cache_.TextureFor(tex));
    ShaderProgram& shader = item.clear ? clearShader_ : meshShader_;
    shader.Use();  // the texture upload does not change programs, but stay explicit
    shader.Set("uModel", item.model);
    shader.Set("uNormalMat", glm::inverseTranspose(glm::mat3(item.model)));
    shader.Set("uColor", m.color);
    shader.Set("uTiling", m.textureScale);
    shader.Set("uUnlit", m.unlit ? 1.f : 0.f);
    const bool glows = m.emissionMap && m.emissionColor != glm::vec3(0.f);
    shader.Set("uEmissionColor", glows ? m.emissionColor : glm::vec3(0.f));
    if (glows) {
      gl::ActiveTexture(GL_TEXTURE0 + kEmissionUnit);
      gl::BindTexture(GL_TEXTURE_2D, cache_.TextureFor(m.emissionMap));
      gl::ActiveTexture(GL_TEXTURE0);
    }
    // A mirrored object (negative scale) turns its triangles around.
    gl::FrontFace(glm::determinant(glm::mat3(item.model)) < 0.f ? GL_CCW : GL_CW);
    const auto& gpu = cache_.MeshFor(item.renderer->mesh);
    gl::BindVertexArray(gpu.vao);
    gl::DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += gpu.indexCount / 3;
  };
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  for (const Item& item : opaque) draw(item);

  ModelLighting lighting;
  lighting.viewProj = viewProj;
  lighting.cameraPosition = camPos;
  lighting.lightDirection = lightDir;
  lighting.lightColor = lightColor;
  lighting.ambient = settings.ambientColor;
  lighting.shadow = &shadow_;
  lighting.points = &points_;
  lighting.fogColor = settings.FogColour();
  lighting.fog =
      settings.fog ? glm::vec2(settings.fogStart, settings.fogEnd) : glm::vec2(1e9f, 2e9f);
  lighting.viewport = viewport;
  gl::FrontFace(GL_CW);
  const auto modelStart = std::chrono::steady_clock::now();
  models_.Draw(lighting, frustum);
  const auto modelEnd = std::chrono::steady_clock::now();
  drawCalls_ += models_.drawCalls();
  culled_ += models_.culled();
  triangles_ += models_.triangles();
  // The sky after everything opaque: the depth test skips the pixels the city covers. Pictures
  // drawn into a texture (the garage's robot) keep their camera's background instead.
  if (settings.sky && !camera.targetTexture) sky_.Draw(viewProj, camPos, lightDir, settings);
  if (!transparent.empty()) {
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    for (const Item& item : transparent) draw(item);
    gl::DepthMask(GL_TRUE);
  }
  gl::BindVertexArray(0);
  gl::FrontFace(GL_CW);
  gl::Disable(GL_CULL_FACE);
  if (!camera.targetTexture) {
    passMs_[kMeshes] = std::chrono::duration<double, std::milli>(modelStart - meshStart).count();
    passMs_[kModels] = std::chrono::duration<double, std::milli>(modelEnd - modelStart).count();
    passMs_[kSkyAndBlended] = MsSince(modelEnd);
  }
}

// Builds trails as ribbons and particles as quads turned to the camera, all in one batch. The
// inverse of the view matrix supplies the camera's right and up axes and its position.
void Renderer::DrawSprites(const glm::mat4& view, const glm::mat4& viewProj) {
  const auto& systems = LiveList<ParticleSystem>::All();
  const auto& trails = LiveList<TrailRenderer>::All();
  if (systems.empty() && trails.empty()) return;
  // Camera axes in world space, for facing the sprites.
  const glm::mat4 camWorld = glm::inverse(view);
  const glm::vec3 right = glm::normalize(glm::vec3(camWorld[0]));
  const glm::vec3 up = glm::normalize(glm::vec3(camWorld[1]));
  const glm::vec3 camPos = glm::vec3(camWorld[3]);

  gl::Enable(GL_DEPTH_TEST);
  // Sprites are hidden by the scene but write no depth, or the clear corners of one quad would cut
  // holes into those behind it.
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  sprites_.Begin(viewProj);

  static const std::shared_ptr<Texture> dot = TextureGenerator::SoftDot();
  const unsigned white = cache_.TextureFor(TextureGenerator::White());
  const unsigned dotTex = cache_.TextureFor(dot);

  using V = SpriteBatch::Vertex;
  // Trails first: they sit behind the objects that lay them.
  sprites_.SetTexture(white);
  for (TrailRenderer* t : trails) {
    if (!t->isActiveAndEnabled()) continue;
    // A copy, because the ribbon is lengthened to the object's present position without touching
    // the recorded trail. If the last point is already there, adding another would make a segment
    // of no length.
    std::vector<TrailRenderer::Point> pts(t->points().begin(), t->points().end());
    const glm::vec3 head = t->transform().position();
    if (pts.empty() || glm::distance(pts.back().position, head) > 1e-4f)
      pts.push_back({head, Time::time()});
    if (pts.size() < 2) continue;
    sprites_.SetBlend(t->additive ? SpriteBatch::Blend::Additive : SpriteBatch::Blend::Alpha);
    // Gives the two border points and the colour at one trail point. The direction runs from the
    // point before to the point after, and the side is square to it and to the line of sight.
    // Looking along the trail leaves no side, so the camera's right is used. With widths 1 to 0
    // and an age of 0.25, the ribbon is 0.75 wide there.
    auto edge = [&](std::size_t i, glm::vec3& a, glm::vec3& b, glm::vec4& c) {
      const glm::vec3 p = pts[i].position;
      const glm::vec3 dir =
          pts[std::min(i + 1, pts.size() - 1)].position - pts[i == 0 ? 0 : i - 1].position;
      glm::vec3 side = glm::cross(dir, camPos - p);
      side = glm::length(side) > 1e-6f ? glm::normalize(side) : right;
      const float age = t->AgeOf(pts[i]);
      const float width = t->startWidth + (t->endWidth - t->startWidth) * age;
      a = p - side * (width * 0.5f);
      b = p + side * (width * 0.5f);
      c = t->startColor + (t->endColor - t->startColor) * age;
    };
    glm::vec3 a0, b0, a1, b1;
    glm::vec4 c0, c1;
    edge(0, a0, b0, c0);
    // Each quad starts on the edge where the last one ended, so the ribbon has no gaps; five
    // points give four quads.
    for (std::size_t i = 1; i < pts.size(); ++i) {
      edge(i, a1, b1, c1);
      sprites_.Quad(V{a0, {0, 0}, c0}, V{b0, {0, 1}, c0}, V{b1, {1, 1}, c1}, V{a1, {1, 0}, c1});
      a0 = a1;
      b0 = b1;
      c0 = c1;
    }
  }

  // Particle systems far to near; the particles of a blended system also far to near.
  std::vector<std::pair<float, ParticleSystem*>> order;
  for (ParticleSystem* ps : systems)
    if (ps->isActiveAndEnabled() && ps->particleCount() > 0)
      order.push_back({glm::distance(ps->transform().position(), camPos), ps});
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  sprites_.SetTexture(dotTex);
  std::vector<const ParticleSystem::Particle*> list;
  for (const auto& [d, ps] : order) {
    sprites_.SetBlend(ps->additive ? SpriteBatch::Blend::Additive : SpriteBatch::Blend::Alpha);
    list.clear();
    for (const auto& p : ps->particles()) list.push_back(&p);
    // Additive light sums to the same result in any order, so only blended particles pay for
    // sorting.
    if (!ps->additive) {
      std::sort(list.begin(), list.end(), [&camPos](const auto* a, const auto* b) {
        return glm::distance(a->position, camPos) > glm::distance(b->position, camPos);
      });
    }
    for (const auto* p : list) {
      const float half = ps->SizeOf(*p) * 0.5f;
      const glm::vec4 c = ps->ColorOf(*p);
      // The streak is velocity times stretch long: 10 units per second with a stretch of 0.05
      // gives 0.5 units.
      if (ps->velocityStretch > 0.f) {
        // A streak from where the particle was a moment ago to where it is, facing the camera.
        const glm::vec3 tail = p->position - p->velocity * ps->velocityStretch;
        const glm::vec3 side = glm::cross(p->position - tail, camPos - p->position);
        // A particle at rest or flying straight along the line of sight has no usable side and
        // falls through to the plain square below.
        if (glm::length(side) > 1e-6f) {
          const glm::vec3 s = glm::normalize(side) * half;
          sprites_.Quad(V{tail - s, {0, 0}, c}, V{tail + s, {1, 0}, c},
                        V{p->position + s, {1, 1}, c}, V{p->position - s, {0, 1}, c});
          continue;
        }
      }
      const glm::vec3 r = right * half, u = up * half;
      sprites_.Quad(V{p->position - r - u, {0, 0}, c}, V{p->position + r - u, {1, 0}, c},
                    V{p->position + r + u, {1, 1}, c}, V{p->position - r + u, {0, 1}, c});
    }
  }
  sprites_.End();
  gl::DepthMask(GL_TRUE);
}

void Renderer::DrawInterface(int width, int height) {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  // Drawable pixels per window unit: 2560 pixels across a window 1280 wide give 2. A window of
  // width 0 uses 1 instead of dividing by zero.
  const float pixelRatio =
      window_->width() > 0 ? static_cast<float>(width) / static_cast<float>(window_->width()) : 1.f;
  ui_->Draw(sprites_, cache_, width, height, pixelRatio,
            glm::vec2(static_cast<float>(window_->width()), static_cast<float>(window_->height())));
}

Bitmap Renderer::ReadLastFrame() {
  if (!window_ || !ready_ || !hasFrame_ || !fbo_) return {};
  window_->MakeCurrent();
  Bitmap b(targetWidth_, targetHeight_);
  // A picture drawn straight to the window is read from the one on screen.
  const GLenum onScreen = window_->isGles() ? GL_BACK : GL_FRONT;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, lastDirect_ ? 0u : fbo_);
  if (lastDirect_) gl::ReadBuffer(onScreen);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, targetWidth_, targetHeight_, GL_RGBA, GL_UNSIGNED_BYTE, b.rgba.data());
  if (lastDirect_) gl::ReadBuffer(GL_BACK);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  GlErrors::Check("read back");
  // GL rows run bottom to top.
  const std::size_t stride = static_cast<std::size_t>(targetWidth_) * 4;
  for (int y = 0; y < targetHeight_ / 2; ++y)
    std::swap_ranges(b.rgba.begin() + y * stride, b.rgba.begin() + (y + 1) * stride,
                     b.rgba.begin() + (targetHeight_ - 1 - y) * stride);
  for (std::size_t i = 3; i < b.rgba.size(); i += 4) b.rgba[i] = 255;  // the window is opaque
  return b;
}

}  // namespace engine
