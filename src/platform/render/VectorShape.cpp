/*
 * Each function measures how far a point lies from an outline, mostly by finding the nearest point
 * on a centre line or edge and then subtracting the stroke half-width or corner radius. The
 * functions hold no state, so calls can come in any order. Arc hands points within its sweep to
 * Ring, and Polygon works out its sign apart from its distance.
 */
#include "platform/render/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::shape {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

// Shrinks the box by radius, measures to that, then grows it back. With half (4,2), radius 1 and
// an offset of (5,0), q is (2,-1) and the result 2 - 1 = 1. The min term supplies the depth when
// both parts of q are negative. radius should not exceed the smaller half size.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // h is the nearest point's position along a to b, clamped to the ends; coinciding ends give 0
  // and so a circle instead of a division by zero.
  const float h = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return glm::length(pa - ba * h) - radius;
}

float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
  return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float from, float sweep) {
  const glm::vec2 d = p - centre;
  float a = std::atan2(d.y, d.x) - from;
  const float tau = glm::two_pi<float>();
  // Wraps the angle into one turn from the start: with from at pi/2, a point at angle 0 gives
  // -pi/2, which becomes 3pi/2. sweep must therefore not be negative.
  a = a - tau * std::floor(a / tau);
  if (a <= sweep) return Ring(p, centre, radius, halfWidth);
  // Outside the arc: the distance to the nearer round end.
  const glm::vec2 e0 = centre + radius * glm::vec2(std::cos(from), std::sin(from));
  const glm::vec2 e1 = centre + radius * glm::vec2(std::cos(from + sweep), std::sin(from + sweep));
  return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Fewer than three corners enclose nothing; the huge distance leaves a Union unchanged.
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one and starts at the last corner, which closes the outline. d stays squared
  // until the return, saving a root per edge.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const float len2 = glm::dot(e, e);
    const glm::vec2 b = w - e * (len2 > 0.f ? std::clamp(glm::dot(w, e) / len2, 0.f, 1.f) : 0.f);
    d = std::min(d, glm::dot(b, b));
    // Crossing count of a ray towards +x decides inside or out.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(d);
}

}  // namespace engine::shape
