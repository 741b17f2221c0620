#pragma once
// Operating controls by their scene object's name, for tests, the autoplay run and scripts.
// Each call returns false and writes one log line when the control is missing, inactive or not
// interactable, and does nothing else then.
#include <string>

namespace engine {

class UiInteraction {
 public:
  UiInteraction() = delete;
  // onClick of the Button on the active object of that name.
  static bool PressButton(std::string objectName);
  // Holding and letting go of a button (onDown / onUp), as a finger on the fire button does.
  static bool HoldButton(std::string objectName);
  static bool ReleaseButton(std::string objectName);
  static bool SetSlider(std::string objectName, float value);
  static bool PressToggle(std::string objectName);
  // A tap (down and up) at a canvas point of the topmost canvas; false when nothing took it.
  static bool TapAtScreen(float x, float y);
};

}  // namespace engine
