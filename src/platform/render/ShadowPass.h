#pragma once
// The sun's shadow map: a depth texture drawn each frame from the sun's side over the area
// around the player (see ShadowCamera), which the mesh and model shaders look up to leave the
// sunlight out where something stands between a surface and the sun. A context without
// depth-texture targets says so once and the picture is drawn without shadows.
//
// There are two maps: the one drawn at the end of a frame shades the next frame, while the
// other is drawn. A software rasteriser works through a frame's drawing in order, so a scene
// that samples a map drawn just before it (or a map drawn over one the scene still samples)
// waits for all of that to be rasterised; this way neither ever waits.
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

  // Makes a map of resolution² texels; false, with one log line, when the context cannot.
  bool Create(int resolution);
  void Release();
  bool available() const { return maps_[0].fbo != 0; }
  int resolution() const { return resolution_; }
  // The resolution last asked for (the map may be smaller: the context's largest texture).
  int requested() const { return requested_; }

  // Binds the map not in use as the target and clears it, with the depth state casters are
  // drawn with. The caller draws the casters through the view, then calls End, which makes it
  // the map the lookups use.
  void Begin(const ShadowView& view);
  void End();
  // Whether the lookups have a map to use (the last Begin/End drew one, and no Skip since).
  bool drawn() const { return drawn_; }
  void Skip() { drawn_ = false; }
  // Takes back a state read with drawn() before a Skip.
  void Restore(bool drawn) { drawn_ = drawn && maps_[front_].fbo != 0; }
  const ShadowView& view() const { return views_[front_]; }

  // Sets the lookup's uniforms on a program that is in use, and binds the map to its unit.
  void Apply(ShaderProgram& program) const;

  // Texture unit the map sits on while the scene is drawn (0 and 1 are the mesh and model
  // passes' own).
  static constexpr int kUnit = 2;

 private:
  struct Map {
    unsigned fbo = 0, depthTex = 0;
  };
  bool CreateMap(Map& map);

  Map maps_[2];
  ShadowView views_[2];
  int front_ = 0;  // the map the lookups use
  int resolution_ = 0, requested_ = 0;
  bool drawn_ = false;
  bool warned_ = false;
};

}  // namespace engine
