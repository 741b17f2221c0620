/*
 * Counts the pointers holding a control and derives its look from that, its interactable flag and
 * the event system's selection. Pointer handlers update the press fields before calling the
 * derived control's hook, so the hook sees the new state.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace engine {

Selectable::State Selectable::state() const {
  // Order matters: a control switched off while held shows as disabled, not pressed.
  if (!IsInteractable()) return State::Disabled;
  if (pressed()) return State::Pressed;
  if (EventSystem::Get().currentSelectedGameObject() == &gameObject()) return State::Selected;
  return State::Normal;
}

glm::vec4 Selectable::tint() const {
  switch (state()) {
    case State::Pressed:
      return pressedColor;
    case State::Selected:
      return selectedColor;
    case State::Disabled:
      return disabledColor;
    case State::Normal:
      break;
  }
  return normalColor;
}

Graphic* Selectable::tintedGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().Get<Graphic>();
}

void Selectable::OnPointerDown(const UiPointerEvent& e) {
  ++pressCount_;
  pointerInside_ = true;
  PressStarted(e);
}

void Selectable::OnPointerDrag(const UiPointerEvent& e) {
  pointerInside_ = e.inside;
  PressDragged(e);
}

void Selectable::OnPointerUp(const UiPointerEvent& e) {
  // Stops at zero because OnDisable may have cleared the count before this pointer's release
  // arrives.
  pressCount_ = std::max(0, pressCount_ - 1);
  if (pressCount_ == 0) pointerInside_ = false;
  // Interactability is checked again at release, so a control switched off mid-press gets inside
  // == false.
  PressEnded(e, e.inside && IsInteractable());
}

void Selectable::OnPointerCancel(const UiPointerEvent& e) {
  pressCount_ = std::max(0, pressCount_ - 1);
  if (pressCount_ == 0) pointerInside_ = false;
  PressEnded(e, false);
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  pointerInside_ = false;
}

}  // namespace engine
