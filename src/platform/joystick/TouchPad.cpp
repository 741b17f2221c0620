/*
 * Turns the drags of one owning pointer into look-axis deltas, each measured from the last
 * position seen.
 */
#include "platform/joystick/TouchPad.h"

#include "platform/input/Input.h"

namespace engine {

void TouchPad::OnPointerDown(const PointerEvent& e) {
  if (stopMovement) return;
  pointerId_ = e.pointerId;
  last_ = e.position;
}

void TouchPad::OnDrag(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  const glm::vec2 delta = e.position - last_;
  // Stored even while stopped, so movement made during a stop does not arrive as one jump
  // afterwards.
  last_ = e.position;
  if (stopMovement) return;
  Input::AddAxisDelta(horizontalAxisName, delta.x * xSensitivity);
  Input::AddAxisDelta(verticalAxisName, delta.y * ySensitivity);
}

void TouchPad::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId == pointerId_) pointerId_ = kNoPointer;
}

void TouchPad::Release() { pointerId_ = kNoPointer; }

void TouchPad::OnDisable() { Release(); }

}  // namespace engine
