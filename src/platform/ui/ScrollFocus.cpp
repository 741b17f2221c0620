/*
 * Passes drags and vertical arrow moves on to a linked ScrollRect, and scrolls nothing when the
 * link is empty.
 */
#include "platform/ui/ScrollFocus.h"

namespace engine {

void ScrollFocus::OnPointerDrag(const UiPointerEvent& e) {
  Selectable::OnPointerDrag(e);
  if (ScrollRect* s = scroll.get()) s->ScrollBy(e.delta);
}

bool ScrollFocus::OnMove(MoveDirection direction) {
  ScrollRect* s = scroll.get();
  if (!s) return false;
  glm::vec2 delta{0.f};
  // The content moves up to show what is below.
  if (direction == MoveDirection::Down) delta.y = step;
  if (direction == MoveDirection::Up) delta.y = -step;
  if (delta.y == 0.f) return false;
  const glm::vec2 before = s->normalizedPosition();
  s->ScrollBy(delta);
  // ScrollBy clamps, so at the end of the content the position stays equal and false releases the
  // focus.
  return s->normalizedPosition() != before;
}

}  // namespace engine
