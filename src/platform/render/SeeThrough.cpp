#include "platform/render/SeeThrough.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

namespace {

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Near the camera the cone is this share of its radius at the target: thin things close to
// the lens are dropped only where they cover the line, not across half the screen.
constexpr float kNearShare = 0.3f;
// The inner share of a radius that is dropped in full; beyond it the drop falls off softly.
constexpr float kSolidShare = 0.6f;

const char* kGlsl = R"(
uniform vec2 uFadePoint;    // pixels
uniform float uFadeRadius;  // pixels
uniform float uFadeAmount;
uniform vec3 uClearEye;
uniform vec3 uClearTarget;
uniform float uClearRadius;
uniform float uClearStop;
uniform float uClearAmount;
float ScreenFadeDrop() {
  if (uFadeAmount <= 0.0) return 0.0;
  float d = distance(gl_FragCoord.xy, uFadePoint);
  return 0.8 * uFadeAmount * (1.0 - smoothstep(0.6 * uFadeRadius, uFadeRadius, d));
}
float ClearViewDrop(vec3 p) {
  if (uClearAmount <= 0.0) return 0.0;
  vec3 axis = uClearTarget - uClearEye;
  float len = length(axis);
  float end = len - uClearStop;
  if (end <= 0.0) return 0.0;
  vec3 dir = axis / len;
  float along = dot(p - uClearEye, dir);
  if (along <= 0.0 || along >= end) return 0.0;
  float r = uClearRadius * mix(0.3, 1.0, along / end);
  float d = length(p - uClearEye - dir * along);
  return 0.8 * uClearAmount * (1.0 - smoothstep(0.6 * r, r, d));
}
void DitherAway(float share) {
  if (share <= 0.0) return;
  ivec2 q = ivec2(gl_FragCoord.xy) & 3;
  // 4x4 ordered dither: thresholds spread so any share drops an even scatter of pixels.
  int i = q.x + 4 * q.y;
  float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                          3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  if ((m[i] + 0.5) / 16.0 < share) discard;
}
)";

}  // namespace

float ScreenFadeDrop(const ScreenFade& fade, const glm::vec2& pixel, const glm::vec2& size) {
  if (!fade.on()) return 0.f;
  const float radius = fade.radius * size.y;
  const float d = glm::distance(pixel, fade.point * size);
  return kMostDropped * fade.amount * (1.f - SmoothStep(kSolidShare * radius, radius, d));
}

float ClearViewDrop(const ClearView& view, const glm::vec3& eye, const glm::vec3& p) {
  if (!view.on()) return 0.f;
  const glm::vec3 axis = view.target - eye;
  const float len = glm::length(axis);
  const float end = len - view.stopShort;
  if (end <= 0.f) return 0.f;
  const glm::vec3 dir = axis / len;
  const float along = glm::dot(p - eye, dir);
  if (along <= 0.f || along >= end) return 0.f;
  const float r = view.radius * (kNearShare + (1.f - kNearShare) * along / end);
  const float d = glm::length(p - eye - dir * along);
  return kMostDropped * view.amount * (1.f - SmoothStep(kSolidShare * r, r, d));
}

const char* SeeThroughGlsl() { return kGlsl; }

}  // namespace engine
