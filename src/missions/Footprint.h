#pragma once
// A vehicle's body seen from above: a rectangle round a centre, turned to a heading. The traffic
// keeps these apart; the street-life builder uses them to start cars clear of one another.
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

struct Footprint {
  glm::vec2 centre{0.f};
  glm::vec2 forward{0.f, 1.f};  // unit
  glm::vec2 half{1.f, 2.f};     // across, along

  static Footprint At(const glm::vec3& position, const glm::vec3& heading, const glm::vec2& half) {
    glm::vec2 f(heading.x, heading.z);
    const float length = glm::length(f);
    return {{position.x, position.z}, length > 1e-6f ? f / length : glm::vec2(0.f, 1.f), half};
  }
  Footprint Grown(float across, float along) const {
    return {centre, forward, half + glm::vec2(across, along)};
  }
  glm::vec2 Front() const { return centre + forward * half.y; }
  float Radius() const { return glm::length(half); }
  std::array<glm::vec2, 4> Corners() const {
    const glm::vec2 side(forward.y, -forward.x), a = forward * half.y, b = side * half.x;
    return {centre + a + b, centre + a - b, centre - a - b, centre - a + b};
  }
  // Axis-aligned bounds: min x, min z, max x, max z.
  glm::vec4 Bounds() const {
    const glm::vec2 e = glm::abs(forward) * half.y + glm::abs(glm::vec2(forward.y, forward.x)) * half.x;
    return {centre.x - e.x, centre.y - e.y, centre.x + e.x, centre.y + e.y};
  }

  // Separating axes of two rectangles; touching edges do not count.
  bool Overlaps(const Footprint& o) const {
    const glm::vec2 d = o.centre - centre;
    const float reach = Radius() + o.Radius();
    if (glm::dot(d, d) >= reach * reach) return false;
    for (const Footprint* f : {this, &o})
      for (const glm::vec2 axis : {f->forward, glm::vec2(f->forward.y, -f->forward.x)}) {
        const float ra = half.y * std::abs(glm::dot(forward, axis)) +
                         half.x * std::abs(glm::dot(glm::vec2(forward.y, -forward.x), axis));
        const float rb = o.half.y * std::abs(glm::dot(o.forward, axis)) +
                         o.half.x * std::abs(glm::dot(glm::vec2(o.forward.y, -o.forward.x), axis));
        if (std::abs(glm::dot(d, axis)) >= ra + rb) return false;
      }
    return true;
  }
};

}  // namespace game
