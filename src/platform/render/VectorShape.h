#pragma once
// Signed distances of flat shapes, for pictures drawn in code rather than shipped as files:
// negative inside, positive outside, in the units of the point. Icons combine them with the
// set operations below and are rasterised once with an anti-aliased edge.
#include <glm/vec2.hpp>
#include <initializer_list>
#include <vector>

namespace engine::shape {

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
// Axis-aligned box of half size `half`, corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius = 0.f);
// A stroke of width 2 * radius from a to b with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A ring of this radius and stroke half-width; an arc is the part of it from angle `from` over
// `sweep` radians (counter-clockwise from +x), with round ends.
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth);
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float from, float sweep);
// Any simple polygon, corners in order (either winding).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Union(std::initializer_list<float> ds) {
  float d = 1e9f;
  for (float v : ds) d = Union(d, v);
  return d;
}
inline float Subtract(float a, float cut) { return a > -cut ? a : -cut; }
inline float Intersect(float a, float b) { return a > b ? a : b; }

}  // namespace engine::shape
