#pragma once
// Base of the visible widgets (Image, Text): a colour with alpha and whether the widget takes
// part in pointer hit-testing. Graphics do not block pointers unless raycastTarget is set, so an
// overlay (a glow, a hint text) never swallows presses meant for the controls below it.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class Graphic : public Component {
 public:
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
  // When set, a pointer over this widget stops here: it goes to the nearest pointer target on
  // this object or above it, or nowhere (a modal dialog's backdrop).
  bool raycastTarget = false;

  void SetAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }
};

}  // namespace engine
