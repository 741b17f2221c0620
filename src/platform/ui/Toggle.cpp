/*
 * Funnels presses and both setters through Apply, so state, checkmark and notification change in
 * one place.
 */
#include "platform/ui/Toggle.h"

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
}

void Toggle::PressEnded(const UiPointerEvent&, bool inside) {
  if (inside) Press();
}

void Toggle::Apply(bool on, bool notify) {
  // Done before the equality check, so the checkmark is brought in line even when the state is
  // unchanged.
  if (Graphic* g = checkmark.get()) g->SetEnabled(on);
  if (on == isOn_) return;
  isOn_ = on;
  if (notify) onValueChanged.Invoke(isOn_);
}

}  // namespace engine
