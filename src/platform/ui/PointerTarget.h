#pragma once
// Implemented by components that take pointer input (buttons, sliders, scroll views, on-screen
// sticks). It is a mix-in beside Component:
//   class Stick : public engine::Component, public engine::PointerTarget { ... };
// The event system sends a pointer's down, drags and up to the target that got its down, so
// each finger of a multi-touch keeps its own widget.
#include "platform/ui/UiPointerEvent.h"

namespace engine {

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // False while the widget ignores pointers (not interactable). It still blocks pointers from
  // reaching widgets below it, as a greyed-out button does on screen.
  virtual bool AcceptsPointer() const = 0;
  // True for widgets that follow drags themselves (sliders, sticks, scroll views). A drag that
  // starts on a widget without it is handed to the nearest dragging widget above it (a button
  // inside a scroll list gives the drag to the list and is not clicked).
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const UiPointerEvent&) {}
  virtual void OnPointerDrag(const UiPointerEvent&) {}
  virtual void OnPointerUp(const UiPointerEvent&) {}
  // The pointer was taken away (drag handed over, widget hidden, focus lost): no click.
  virtual void OnPointerCancel(const UiPointerEvent&) {}
};

}  // namespace engine
