/*
 * Keeps the on/off value, the checkmark and the label in step by sending taps, submits and both
 * setters through Apply. Awake shows the initial value without notifying.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/UiStyle.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  Apply(!isOn_, true);
  return true;
}

void Toggle::Awake() {
  if (Graphic* g = checkmark.get()) g->SetEnabled(isOn_);
  ShowState(isOn_);
}

void Toggle::ShowState(bool on) {
  Text* label = stateLabel.get();
  if (!label) return;
  label->text = on ? "ON" : "OFF";
  label->color = on ? UiStyle::kTextDark : UiStyle::kText;
}

void Toggle::PressEnded(const UiPointerEvent&, bool inside) {
  if (inside) Press();
}

void Toggle::Apply(bool on, bool notify) {
  if (Graphic* g = checkmark.get()) g->SetEnabled(on);
  ShowState(on);
  // The visuals are refreshed even for an equal value, but listeners are not called.
  if (on == isOn_) return;
  // Stored before the signal, so a listener that reads isOn() gets the new value.
  isOn_ = on;
  if (notify) onValueChanged.Invoke(isOn_);
}

}  // namespace engine
