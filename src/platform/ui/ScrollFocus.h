#pragma once
// Makes a scroll view a stop of the keyboard and pad focus: the arrows (and the pad's d-pad)
// scroll it while it has the focus, and move the focus on once it can scroll no further that
// way. Drags scroll it as they would the view itself. Add it to the scroll view's object
// before the ScrollRect, so a finger on the view reaches this first.
#include "platform/core/Ref.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ScrollFocus : public Selectable {
 public:
  Ref<ScrollRect> scroll{"scroll"};
  // How far one arrow press scrolls, in canvas units.
  float step = 90.f;

  bool HandlesDrag() const override { return true; }
  void OnPointerDrag(const UiPointerEvent& e) override;
  bool OnMove(MoveDirection direction) override;
};

}  // namespace engine
