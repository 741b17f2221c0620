#pragma once
// The screen-drag look pad. Each frame's drag, in pixels times sensitivity, is added to the
// axes "Horizontal_Touch" and "Vertical_Touch" for that frame only: holding a finger still, or
// lifting it, reads as 0. stopMovement ignores drags as on the stick.
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/input/PointerRouter.h"

namespace engine {

class TouchPad : public Component, public PointerHandler {
 public:
  float xSensitivity = 0.1f;
  float ySensitivity = 0.1f;
  std::string horizontalAxisName = "Horizontal_Touch";
  std::string verticalAxisName = "Vertical_Touch";
  bool stopMovement = false;

  bool dragging() const { return pointerId_ != kNoPointer; }
  void Release();

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  static constexpr int kNoPointer = -1000;
  int pointerId_ = kNoPointer;
  glm::vec2 last_{0.f};
};

}  // namespace engine
