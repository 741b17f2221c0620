#pragma once
// A pressable control; a press while interactable and active notifies onClick.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Signal.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  Signal<> onClick;

  // What a tap or a scripted press does; false when the press was ignored.
  bool Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
  }
};

}  // namespace engine
