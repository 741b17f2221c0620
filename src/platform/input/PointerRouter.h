#pragma once
// Where pointer events go after sampling. The UI implements the router: it hit-tests a Down
// and keeps sending that pointer's Move/Up to the control it went down on, so each finger
// drives its own control. Controls that take drags implement PointerHandler.
#include "platform/input/InputFrame.h"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnPointerUp(const PointerEvent& e) = 0;  // Up and Cancel
};

class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  virtual void Route(const PointerEvent& e) = 0;
};

}  // namespace engine
