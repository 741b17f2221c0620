#pragma once
// The on-screen movement stick. A drag from the stick's centre, limited to radius pixels,
// gives the axes "Horizontal" and "Vertical" in -1..1 (fed into Input); letting go (or
// Release()) springs it back to 0. While stopMovement is set (the pause dialog sets it on the
// fighter's stick) drags and releases are ignored and the axes are not updated; a finger lifted
// meanwhile is let go once the flag clears, so the stick never stays pushed after a pause.
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/input/PointerRouter.h"

namespace engine {

class Joystick : public Component, public PointerHandler {
 public:
  // Screen-space centre of the stick's base (pixels, origin bottom-left). A stick on an
  // interface object uses its rectangle's centre instead, so it follows the layout (window
  // size, mirrored layouts).
  glm::vec2 center{0.f};
  glm::vec2 ScreenCenter() const;
  float radius = 100.f;  // pixels of drag for a full axis
  bool useX = true;
  bool useY = true;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  // The keyboard's and game pad's movement (see SdlInputMapper) drive the stick while no finger
  // is on it, so hiding or stopping the stick stops every way of moving, as on a phone.
  std::string deviceHorizontalAxisName = "StickHorizontal";
  std::string deviceVerticalAxisName = "StickVertical";
  bool stopMovement = false;
  // Pushes shorter than this fraction of a full push read as 0; beyond it the axes rise from 0
  // again, so a resting thumb never creeps the robot along.
  float deadZone = 0.f;

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  glm::vec2 value() const { return value_; }
  // Where the knob is drawn: the centre plus the clamped drag.
  glm::vec2 knobPosition() const { return center + value_ * radius; }
  bool dragging() const { return pointerId_ != kNoPointer; }

  // The pointer-up operation: back to the centre, axes 0 (unless stopMovement is set).
  void Release();

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static constexpr int kNoPointer = -1000;
  void MoveTo(const glm::vec2& screen);
  void Publish();
  glm::vec2 WithDeadZone(glm::vec2 v) const;
  glm::vec2 value_{0.f};
  int pointerId_ = kNoPointer;
  bool releaseWhenFree_ = false;  // a release arrived while stopMovement was set
  bool deviceDriven_ = false;     // the value last came from the keyboard or pad
};

}  // namespace engine
