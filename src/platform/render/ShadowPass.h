#pragma once
// The sun's shadow map: a depth texture drawn each frame from the sun's side over the area
// around the player (see ShadowCamera), which the mesh and model shaders look up to leave the
// sunlight out where something stands between a surface and the sun. A context without
// depth-texture targets says so once and the picture is drawn without shadows.
//
// There are three maps, and a frame never waits for one. A map is drawn once a frame is shown,
// with a fence behind it; the next frame shades with it only if the fence has passed by then,
// else with the last map that was complete (and that map's own box, so the two always match).
// A software rasteriser works through its queue in order, so sampling a map it has not
// finished makes the scene's first draw wait for all of it; on a loaded machine that wait was
// most of the frame. The map a new update goes into is neither the complete one nor the one
// the frame just shown read, and while an update is still being rasterised no other is begun:
// the frame skips its update rather than queue more work behind it.
#include <glm/vec3.hpp>

#include "platform/render/ShadowCamera.h"

namespace engine {

class ShaderProgram;

class ShadowPass {
 public:
  ShadowPass() = default;
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // The lookup every lit fragment shader splices in: Sunlight(world, normal, toSun) is 1 in
  // full sun and 0 in shadow, with a soft edge: one filtered tap blends the 2x2 nearest depth
  // tests, the cheapest soft edge on a software rasteriser.
  static const char* LookupGlsl();

  // Makes the maps of resolution² texels; false, with one log line, when the context cannot.
  bool Create(int resolution);
  void Release();
  bool available() const { return maps_[0].fbo != 0; }
  int resolution() const { return resolution_; }
  // The resolution last asked for (the map may be smaller: the context's largest texture).
  int requested() const { return requested_; }

  // At the start of a frame: takes the newest map the GPU has finished, if one has come in
  // since, without waiting for any.
  void Acquire();
  // Binds a free map as the target and clears it, with the depth state casters are drawn
  // with; false when an earlier update is still being drawn (this one is skipped). After a
  // true, the caller draws the casters through the view, then calls End.
  bool Begin(const ShadowView& view);
  void End();
  // Forgets every map (a scene left, shadows turned off): nothing drawn before shades again.
  void Discard();

  // Whether the lookups use the complete map (Use(true) with one there) or leave shadows out.
  void Use(bool on) { using_ = on; }
  bool drawn() const { return using_ && front_ >= 0; }
  // The box of the map the lookups use.
  const ShadowView& view() const { return maps_[front_ >= 0 ? front_ : 0].view; }
  // Since Create: updates skipped because the one before was still being drawn, and frames
  // that shaded with an older map because the newest was not done.
  long long skipped() const { return skipped_; }
  long long late() const { return late_; }

  // Sets the lookup's uniforms on a program that is in use, and binds the map to its unit.
  void Apply(ShaderProgram& program) const;

  // While set, a drawn map counts as still being drawn: tests stand it in for a machine whose
  // rasteriser is behind.
  bool holdBack = false;

  // Texture unit the map sits on while the scene is drawn (0 and 1 are the mesh and model
  // passes' own).
  static constexpr int kUnit = 2;
  // A map still unfinished after this many frames is taken all the same, so a driver whose
  // fences never pass still shows moving shadows.
  static constexpr int kMostFramesBehind = 8;

 private:
  struct Map {
    unsigned fbo = 0, depthTex = 0;
    ShadowView view;
    void* fence = nullptr;  // passes once the map's drawing is done
  };
  static constexpr int kMaps = 3;
  bool CreateMap(Map& map);
  // Whether the pending map is done, or so far behind that it is taken all the same.
  bool PendingDone();
  void DropFence(Map& map);

  Map maps_[kMaps];
  int front_ = -1;    // the newest complete map, the one the lookups use
  int pending_ = -1;  // drawn, not yet known to be complete
  int target_ = -1;   // between Begin and End
  int read_ = -1;     // the map the last frame shaded with
  int behind_ = 0;    // frames the pending map has been waited on
  int resolution_ = 0, requested_ = 0;
  long long skipped_ = 0, late_ = 0;
  bool using_ = false;
  bool warned_ = false;
};

}  // namespace engine
