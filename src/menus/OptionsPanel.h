#pragma once
// The settings panel's control options: look sensitivity, invert look, stick dead zone,
// left-handed layout, interface size and picture quality. Each change is saved at once and
// applied at once.
#include "platform/core/Core.h"

namespace engine {
class Slider;
class Text;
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
  // The quality button's caption: the level in force.
  engine::Ref<engine::Text> qualityLabel{"qualityLabel"};

  void Start() override;

  void LookSensitivityChanged();
  void DeadZoneChanged();
  void UiScaleChanged();
  void InvertLookChanged();
  void LeftHandedChanged();
  // Each press steps to the next lower level, from low back to high.
  void QualityPressed();

 private:
  void ShowQuality();
};

}  // namespace game
