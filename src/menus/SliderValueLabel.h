#pragma once
// Writes a slider's value, in the player's terms, into a label beside it: as it is dragged, and
// when a panel fills it from the saved settings without telling its listeners.
#include <functional>
#include <string>

#include "platform/core/Core.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class SliderValueLabel : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider{"slider"};
  engine::Ref<engine::Text> label{"label"};
  // The slider's 0..1 value as the player reads it ("40%", "1.5x").
  std::function<std::string(float)> format;

  static std::string Percent(float fraction);
  static std::string Times(float factor);

  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;

 private:
  float shown_ = -1.f;
};

}  // namespace game
