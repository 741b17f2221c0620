#pragma once
// The settings panel's control options: look sensitivity, invert look, stick dead zone,
// left-handed layout and interface size. Each change is saved at once and applied at once.
#include "platform/core/Core.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class OptionsPanel : public engine::Component {
 public:
  engine::Ref<engine::Slider> lookSensitivitySlider{"lookSensitivitySlider"};
  engine::Ref<engine::Slider> deadZoneSlider{"deadZoneSlider"};
  engine::Ref<engine::Slider> uiScaleSlider{"uiScaleSlider"};
  engine::Ref<engine::Toggle> invertLookToggle{"invertLookToggle"};
  engine::Ref<engine::Toggle> leftHandedToggle{"leftHandedToggle"};

  void Start() override;

  void LookSensitivityChanged();
  void DeadZoneChanged();
  void UiScaleChanged();
  void InvertLookChanged();
  void LeftHandedChanged();
};

}  // namespace game
