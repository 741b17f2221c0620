#pragma once
// A 0..1 (or min..max) slider's state; moving it notifies its listeners.
#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {

class Slider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool interactable = true;
  Signal<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range; listeners hear only real changes.
  void SetValue(float v) {
    if (!std::isfinite(v)) return;
    v = std::clamp(v, minValue, maxValue);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
  }
  // Sets the shown value without telling listeners (filling a panel from saved settings).
  void SetValueWithoutNotify(float v) {
    if (std::isfinite(v)) value_ = std::clamp(v, minValue, maxValue);
  }

 private:
  float value_ = 0.f;
};

}  // namespace engine
