#pragma once
// One pointer (mouse or finger) as a widget hears it. Positions are in the canvas units of the
// canvas the widget is on.
#include <glm/vec2.hpp>

namespace engine {

struct UiPointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.f};       // now
  glm::vec2 pressPosition{0.f};  // where it went down
  glm::vec2 delta{0.f};          // since the previous event of this pointer
  glm::vec2 screenPosition{0.f};
  bool inside = false;  // over the receiving widget's rectangle now
};

}  // namespace engine
