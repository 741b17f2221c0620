#include "platform/ui/Button.h"

namespace engine {

bool Button::Hold() {
  if (!IsInteractable()) return false;
  if (!held_) {
    held_ = true;
    onDown.Invoke();
  }
  return true;
}

bool Button::Release() {
  if (!held_) return false;
  held_ = false;
  onUp.Invoke();
  return true;
}

void Button::PressStarted(const UiPointerEvent&) { Hold(); }

void Button::PressEnded(const UiPointerEvent&, bool inside) {
  // Two fingers on one button hold it until the last lets go.
  if (pressCount() == 0) Release();
  if (inside) Press();
}

void Button::OnDisable() {
  Selectable::OnDisable();
  // A held control that disappears (controls hidden at the end of a level) lets go, so nothing
  // keeps firing without a finger on it.
  Release();
}

}  // namespace engine
