/*
 * Polls the slider after each frame's updates and rewrites the label only when the value differs
 * from the last one written.
 */
#include "menus/SliderValueLabel.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

std::string SliderValueLabel::Percent(float fraction) {
  return std::to_string(static_cast<int>(std::lround(fraction * 100.f))) + "%";
}

std::string SliderValueLabel::Times(float factor) {
  char out[16];
  // Two significant digits, not two decimals: 1.5 gives "1.5x" and 1 gives "1x".
  std::snprintf(out, sizeof out, "%.2gx", static_cast<double>(factor));
  return out;
}

void SliderValueLabel::LateUpdate() {
  const float value = slider->value();
  if (value == shown_) return;
  shown_ = value;
  label->text = format ? format(value) : Percent(value);
}

}  // namespace game
