#pragma once
// Two ways the picture lets the player see past what stands in the way, both by dropping a
// dither pattern of a surface's pixels (no sorting, no blending, the depth buffer stays whole):
// - `ScreenFade`, on a model renderer: the model thins out round a point of the screen (the
//   robot round the crosshair, so the targets behind it show);
// - `ClearView`, on a camera: the static world between the camera and a point (the robot it
//   follows) thins out inside a cone round that line (a lamp post, a tree, a wall's corner).
// Shadow maps ignore both: what is thinned still casts its shadow. The functions below are the
// shaders' sums on the CPU, so game code and tests can ask how much of a point is dropped.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct ScreenFade {
  glm::vec2 point{0.5f};  // viewport 0..1, from the bottom left
  float radius = 0.f;     // fraction of the viewport's height
  float amount = 0.f;     // 0 drawn whole .. 1 the most the fade drops (kMostDropped)
  bool on() const { return amount > 0.f && radius > 0.f; }
};

struct ClearView {
  glm::vec3 target{0.f};  // the middle of what must stay in sight
  float radius = 0.f;     // the cone's radius at the target's end
  float stopShort = 0.f;  // the cone ends this far before the target (its near side)
  float amount = 0.f;     // 0 off .. 1 full
  bool on() const { return amount > 0.f && radius > 0.f; }
};

// The share of pixels dropped where the fade is full: a ghost of the surface stays.
inline constexpr float kMostDropped = 0.8f;

// Share of a fragment's pixels the fade drops at `pixel` in a viewport of `size` pixels.
float ScreenFadeDrop(const ScreenFade& fade, const glm::vec2& pixel, const glm::vec2& size);
// Share of pixels the clear view seen from `eye` drops at world point `p`.
float ClearViewDrop(const ClearView& view, const glm::vec3& eye, const glm::vec3& p);

// GLSL spliced before the mesh and model fragment shaders: ScreenFadeDrop() and
// ClearViewDrop(world) over their uniforms, and DitherAway(share), which discards that share
// of the pixels in a fixed 4x4 pattern.
const char* SeeThroughGlsl();

}  // namespace engine
