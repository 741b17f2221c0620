#pragma once
// A scroll view: a content rectangle moved inside a viewport rectangle by dragging or by
// setting the normalized position (0..1 per axis; vertical 1 = top of the content in view,
// horizontal 0 = left edge in view). Movement is clamped: the content never leaves a gap.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public PointerTarget {
 public:
  Ref<RectTransform> content{"content"};
  // Empty means this object's own RectTransform.
  Ref<RectTransform> viewport{"viewport"};
  bool horizontal = false;
  bool vertical = true;
  Signal<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  // Moves the content by a canvas-unit delta on the enabled axes, clamped.
  void ScrollBy(glm::vec2 delta);

  RectTransform* viewRect() const;

  bool AcceptsPointer() const override { return isActiveAndEnabled(); }
  bool HandlesDrag() const override { return true; }
  void OnPointerDrag(const UiPointerEvent& e) override { ScrollBy(e.delta); }
};

// The name the game's widgets use for the same thing.
using ScrollView = ScrollRect;

}  // namespace engine
