/*
 * Turns pointer positions, navigation moves and direct assignments into one stored value, and that
 * value into anchors. A pointer becomes a 0..1 fraction along the direction, SetNormalizedValue
 * scales it to the range, and Set does the clamping, rounding, redrawing and notifying, in that
 * order. UpdateVisuals runs the other way, from value_ back to a fraction for the fill and handle.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  // Written as a negated test so that a NaN range also returns 0, along with empty and inverted
  // ranges.
  if (!(range > 0.f)) return 0.f;
  return std::clamp((value_ - minValue) / range, 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(minValue + std::clamp(t, 0.f, 1.f) * (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Compared after clamping and rounding, so dragging on past an end neither redraws nor notifies
  // again.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

bool Slider::OnMove(MoveDirection d) {
  if (!IsInteractable()) return false;
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float step = 0.f;
  if (horizontal && d == MoveDirection::Right) step = 1.f;
  if (horizontal && d == MoveDirection::Left) step = -1.f;
  if (!horizontal && d == MoveDirection::Up) step = 1.f;
  if (!horizontal && d == MoveDirection::Down) step = -1.f;
  if (step == 0.f) return false;
  // A reversed slider lowers its value on the same key, so the handle still travels the way the
  // player pressed.
  if (reversed) step = -step;
  const float range = maxValue - minValue;
  // With whole numbers on 0..4 a tenth rounds to 0, so the floor of 1 keeps each step visible;
  // 0..20 steps by 2.
  const float amount = wholeNumbers ? std::max(1.f, std::round(range / 10.f)) : range / 10.f;
  SetValue(value_ + step * amount);
  return true;
}

void Slider::PressStarted(const UiPointerEvent& e) { SetFromPointer(e); }
void Slider::PressDragged(const UiPointerEvent& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const UiPointerEvent& e) {
  if (!IsInteractable()) return;
  const RectTransform* rt = gameObject().Get<RectTransform>();
  if (!rt) return;
  const UiRect r = rt->WorldRect();
  float t = 0.f;
  switch (direction) {
    case Direction::LeftToRight:
      t = r.width() > 0.f ? (e.position.x - r.min.x) / r.width() : 0.f;
      break;
    case Direction::RightToLeft:
      t = r.width() > 0.f ? (r.max.x - e.position.x) / r.width() : 0.f;
      break;
    case Direction::BottomToTop:
      t = r.height() > 0.f ? (e.position.y - r.min.y) / r.height() : 0.f;
      break;
    case Direction::TopToBottom:
      t = r.height() > 0.f ? (r.max.y - e.position.y) / r.height() : 0.f;
      break;
  }
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = fillRect.get()) {
    // A reversed fill grows from the far edge: t = 0.3 spans anchors 0.7 to 1.
    fill->anchorMin[axis] = reversed ? 1.f - t : 0.f;
    fill->anchorMax[axis] = reversed ? 1.f : t;
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.f - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

}  // namespace engine
