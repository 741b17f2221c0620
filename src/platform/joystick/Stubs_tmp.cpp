/*
 * Empty bodies for the release, pointer and enable or disable handlers of the stick and look pad,
 * so calling them changes no state and publishes no axis.
 */
#include "platform/joystick/Joystick.h"
#include "platform/joystick/TouchPad.h"
namespace engine {
void Joystick::Release() {}
void Joystick::OnPointerDown(const PointerEvent&) {}
void Joystick::OnDrag(const PointerEvent&) {}
void Joystick::OnPointerUp(const PointerEvent&) {}
void Joystick::OnEnable() {}
void Joystick::OnDisable() {}
void TouchPad::Release() {}
void TouchPad::OnPointerDown(const PointerEvent&) {}
void TouchPad::OnDrag(const PointerEvent&) {}
void TouchPad::OnPointerUp(const PointerEvent&) {}
void TouchPad::OnDisable() {}
}  // namespace engine
