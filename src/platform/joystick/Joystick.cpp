/*
 * Turns a finger's drag, or the keyboard and pad axes, into one stick value and publishes it as
 * virtual axes. The pointer that last went down owns the stick, and Update reads the device axes
 * only while none does. Under stopMovement drags, device input and releases leave the value alone;
 * such a release is remembered, and Update carries it out once the flag clears.
 */
#include "platform/joystick/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (stopMovement) return;
  // A new finger takes the stick over; the router only sends fingers that went down on it.
  pointerId_ = e.pointerId;
  releaseWhenFree_ = false;
  deviceDriven_ = false;
  MoveTo(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (stopMovement || e.pointerId != pointerId_) return;
  MoveTo(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  if (stopMovement) {
    releaseWhenFree_ = true;
    return;
  }
  Release();
}

void Joystick::Release() {
  if (stopMovement) {
    releaseWhenFree_ = true;
    return;
  }
  pointerId_ = kNoPointer;
  releaseWhenFree_ = false;
  value_ = glm::vec2(0.f);
  Publish();
}

void Joystick::Update() {
  if (releaseWhenFree_ && !stopMovement) Release();
  if (stopMovement || dragging()) return;
  glm::vec2 device(useX ? Input::GetAxis(deviceHorizontalAxisName) : 0.f,
                   useY ? Input::GetAxis(deviceVerticalAxisName) : 0.f);
  const float len = std::sqrt(device.x * device.x + device.y * device.y);
  if (!std::isfinite(len)) return;
  if (len > 1.f) device /= len;
  // deviceDriven_ allows one last publish of 0 after the keys are let go; after that an idle
  // device publishes nothing.
  if (len > 0.f || deviceDriven_) {
    deviceDriven_ = len > 0.f;
    value_ = WithDeadZone(device);
    Publish();
  }
}

glm::vec2 Joystick::ScreenCenter() const {
  if (gameObject().Get<RectTransform>()) {
    if (const Canvas* canvas = gameObject().GetInParent<Canvas>())
      return canvas->CanvasToScreen(Canvas::WorldRectOf(gameObject()).center());
  }
  return center;
}

glm::vec2 Joystick::WithDeadZone(glm::vec2 v) const {
  // The cap keeps the divisor 1 - dz above zero.
  const float dz = std::clamp(deadZone, 0.f, 0.95f);
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (dz <= 0.f || !std::isfinite(len)) return v;
  if (len <= dz) return glm::vec2(0.f);
  // With dz 0.2, a push of length 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction.
  return v * (std::min(len, 1.f) - dz) / (1.f - dz) / len;
}

void Joystick::MoveTo(const glm::vec2& screen) {
  glm::vec2 offset = screen - ScreenCenter();
  if (!useX) offset.x = 0.f;
  if (!useY) offset.y = 0.f;
  const float r = radius > 0.f ? radius : 1.f;
  const float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  if (!std::isfinite(len)) return;
  // Beyond the radius only the direction counts: with radius 100, a drag of 250 to the right is
  // cut to 100 and gives 1.
  if (len > r) offset *= r / len;
  value_ = WithDeadZone(offset / r);
  Publish();
}

void Joystick::Publish() {
  if (useX) Input::SetVirtualAxis(horizontalAxisName, value_.x);
  if (useY) Input::SetVirtualAxis(verticalAxisName, value_.y);
}

void Joystick::OnEnable() {
  value_ = glm::vec2(0.f);
  pointerId_ = kNoPointer;
  Publish();
}

void Joystick::OnDisable() {
  // A hidden stick must not keep the hero walking, whatever the flag says.
  pointerId_ = kNoPointer;
  releaseWhenFree_ = false;
  if (value_ != glm::vec2(0.f)) {
    value_ = glm::vec2(0.f);
    Publish();
  }
}

}  // namespace engine
