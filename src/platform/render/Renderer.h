#pragma once
// Draws the scene and the interface into the window once a frame: the meshes seen by the
// current camera with one directional light, ambient light and distance fog; then particles and
// trails as camera-facing sprites; then every active canvas on top. The frame is drawn into an
// off-screen target and copied to the window, so the last frame can be read back at any time
// for a screenshot. Without a window it does nothing, which is how headless runs use it.
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/render/Bitmap.h"
#include "platform/render/CameraTargets.h"
#include "platform/render/GpuCache.h"
#include "platform/render/ModelPass.h"
#include "platform/render/MultisampleTarget.h"
#include "platform/render/PointLights.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/SkyPass.h"
#include "platform/render/SpriteBatch.h"

namespace engine {

class Window;
class Camera;
class UiPainter;

class Renderer : public EngineSystem {
 public:
  Renderer();
  ~Renderer() override;

  // Rendering runs after every other system's Render (overlays drawn by them come first).
  int order() const override { return 1000; }

  // Starts drawing into this window; false with a log line when the GPU resources cannot be
  // made (then nothing is drawn). Also switches the engine's render phase on.
  bool SetWindow(Window* window);
  // The window is going away: free the GPU resources while its context still exists.
  void DetachWindow(Window& window);
  Window* window() const { return window_; }
  bool ready() const { return ready_; }

  RenderSettings settings;

  void Render() override;
  // A map of the scene being left shades nothing in the next one.
  void BeforeSceneLoad() override { shadow_.Skip(); }

  // The last frame drawn, top row first; empty before the first frame or without a window.
  Bitmap ReadLastFrame();
  bool hasFrame() const { return hasFrame_; }

  // Figures of the last frame.
  double lastSubmitMs() const { return submitMs_; }    // building and issuing the draw calls
  double lastPresentMs() const { return presentMs_; }  // copy to the window and swap
  int lastDrawCalls() const { return drawCalls_; }
  // Samples per pixel of the frame (1 without anti-aliasing).
  int samples() const { return multisample_.samples(); }
  int lastCulled() const { return culled_; }
  long long lastTriangles() const { return triangles_; }
  int lastModelInstances() const { return models_.instances(); }
  // Where the last frame's submission went, pass by pass, in milliseconds.
  enum Pass {
    kTargets,
    kMeshes,
    kModels,
    kSkyAndBlended,
    kSprites,
    kInterface,
    kShadow,
    kPassCount
  };
  static const char* PassName(int pass);
  double lastPassMs(int pass) const { return pass >= 0 && pass < kPassCount ? passMs_[pass] : 0.0; }
  // Whether the last frame's picture has the sun's shadows in it.
  bool lastShadowed() const { return shadowed_; }  // the last frame was shaded with a map
  long long lastModelTriangles() const {
    return models_.triangles();
  }  // the model pass's share of the submission

 private:
  bool CreateResources();
  // The 3D scene's programs (meshes, models, sky); false, and drawing stopped, when they fail.
  bool CreateSceneResources();
  void ReleaseResources();
  // The window-sized frame, and the frame the 3D picture is drawn into (smaller when the
  // render scale is below 1, multisampled when anti-aliasing is on).
  bool EnsureTarget(int width, int height, int sceneWidth, int sceneHeight);
  bool EnsureFrame(int width, int height);
  // The multisampled frame the scene is drawn into when the context offers one.
  bool CreateMultisample(int width, int height);
  // The scene's first enabled light, else the default sun; the direction is normalised.
  struct Sun {
    glm::vec3 direction, color;
  };
  Sun SunLight() const;
  // Cameras with a target texture draw their meshes into it before the screen is drawn.
  void DrawCameraTargets();
  void DrawShadowMap(const Camera& camera);
  void DrawMeshes(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj,
                  const glm::vec2& viewport);
  void DrawSprites(const glm::mat4& view, const glm::mat4& viewProj);
  void DrawInterface(int width, int height);

  Window* window_ = nullptr;
  bool ready_ = false;
  bool sceneReady_ = false;
  bool shownOnce_ = false;   // the window has shown a picture since SetWindow
  bool lastDirect_ = false;  // the last picture went straight to the window, not through fbo_
  bool hasFrame_ = false;
  ShaderProgram meshShader_;
  ShaderProgram clearShader_;  // the mesh shader that thins what stands in a camera's clear view
  ModelPass models_;
  ShadowPass shadow_;
  PointLights points_;  // gathered per camera, for the mesh and model passes
  bool shadowTried_ = false;
  SpriteBatch sprites_;
  GpuCache cache_;
  CameraTargets targets_;
  std::unique_ptr<UiPainter> ui_;
  unsigned fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
  MultisampleTarget multisample_;  // the anti-aliased frame, resolved into fbo_ (or scene_)
  bool multisampleDue_ = false;    // the target was (re)made and has no multisampled frame yet
  MultisampleTarget scene_;        // the scaled-down 3D picture (one sample), scaled into fbo_
  int sceneWidth_ = 0, sceneHeight_ = 0, askedWidth_ = 0, askedHeight_ = 0, sceneSamples_ = 0;
  SkyPass sky_;
  int targetWidth_ = 0, targetHeight_ = 0;
  bool shadowed_ = false;
  double submitMs_ = 0.0, presentMs_ = 0.0, shadowMs_ = 0.0;
  double passMs_[kPassCount] = {};
  int drawCalls_ = 0, culled_ = 0;
  long long triangles_ = 0;
  long long frames_ = 0;
};

}  // namespace engine
