#pragma once
// An axis-aligned rectangle in canvas units (origin bottom-left, +y up).
#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  static UiRect FromPositionSize(glm::vec2 position, glm::vec2 size) {
    return UiRect{position, position + size};
  }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges count as inside, so a tap on the border of two buttons hits the top one.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
