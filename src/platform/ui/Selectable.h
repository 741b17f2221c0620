#pragma once
// Base of the controls a player operates (Button, Slider, Toggle): the interactable flag, the
// visual state the renderer tints the control's graphic by, and pointer press tracking.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MoveDirection.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

// Enabled controls on active objects sit on LiveList<Selectable>, so the focus finds the
// controls it may visit without walking every canvas each frame.
class Selectable : public Live<Selectable>, public PointerTarget {
 public:
  enum class State { Normal, Pressed, Selected, Disabled };
  // Automatic: the keyboard and pad focus reaches it by position. None: it has keys of its own
  // (the in-level controls) and the focus passes it by.
  enum class Navigation { Automatic, None };

  Navigation navigation = Navigation::Automatic;
  // Takes the focus when its screen comes up (the main action: PLAY, accept, OK).
  bool firstFocus = false;
  // The back key (Escape, the pad's B, the phone's back key) presses it while its screen is on
  // top: the close or "no" button of a dialog.
  bool pressedByBackKey = false;

  bool interactable = true;
  // The graphic tinted by the state; empty means the Graphic on this object.
  Ref<Graphic> targetGraphic{"targetGraphic"};
  glm::vec4 normalColor{1.f, 1.f, 1.f, 1.f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, enabled and active.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Held down by at least one pointer that is still over it.
  bool pressed() const { return pressCount_ > 0 && pointerInside_; }
  State state() const;
  // Multiplier for the target graphic's colour in the current state.
  glm::vec4 tint() const;
  // The graphic the tint applies to (targetGraphic, else this object's Graphic).
  Graphic* tintedGraphic() const;

  bool AcceptsPointer() const override { return IsInteractable(); }
  void OnPointerDown(const UiPointerEvent& e) override;
  void OnPointerDrag(const UiPointerEvent& e) override;
  void OnPointerUp(const UiPointerEvent& e) override;
  void OnPointerCancel(const UiPointerEvent& e) override;

  // Keyboard or game-pad "submit" while selected.
  virtual void OnSubmit() {}
  // An arrow while focused; true when the control used it (a slider steps its value) and the
  // focus stays.
  virtual bool OnMove(MoveDirection) { return false; }

 protected:
  void OnDisable() override;
  // Hooks for the derived controls, called after the press bookkeeping.
  virtual void PressStarted(const UiPointerEvent&) {}
  virtual void PressDragged(const UiPointerEvent&) {}
  // released inside the widget when `inside`; cancelled presses come with inside == false.
  virtual void PressEnded(const UiPointerEvent&, bool /*inside*/) {}
  int pressCount() const { return pressCount_; }

 private:
  int pressCount_ = 0;
  bool pointerInside_ = false;
};

}  // namespace engine
