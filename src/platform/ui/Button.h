#pragma once
// A pressable control; a press while interactable and active notifies onClick. A pointer that
// goes down on it and comes up over it is a press; onDown and onUp report holding it (a fire
// button that shoots while held).
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Signal.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Signal<> onClick;
  Signal<> onDown;  // a pointer went down on it (or a script holds it)
  Signal<> onUp;    // that pointer went up or was cancelled (or the script let go)

  // What a tap or a scripted press does; false when the press was ignored.
  bool Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
  }
  // Scripted hold and release, as a finger would do without the click; false when ignored.
  bool Hold();
  bool Release();
  bool held() const { return held_; }

  void OnSubmit() override { Press(); }

 protected:
  void PressStarted(const UiPointerEvent&) override;
  void PressEnded(const UiPointerEvent&, bool inside) override;
  void OnDisable() override;

 private:
  bool held_ = false;
};

}  // namespace engine
