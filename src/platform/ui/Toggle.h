#pragma once
// An on/off switch (a sound on/off box); a press flips it and notifies onValueChanged. An
// optional checkmark graphic is enabled exactly while it is on, and an optional state label
// reads ON or OFF (dark on the checkmark, light on the box).
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Ref<Graphic> checkmark{"checkmark"};
  Ref<Text> stateLabel{"stateLabel"};
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // What a tap or a scripted press does; false when ignored.
  bool Press();

  void OnSubmit() override { Press(); }

 protected:
  void Awake() override;
  void PressEnded(const UiPointerEvent&, bool inside) override;

 private:
  void Apply(bool on, bool notify);
  void ShowState(bool on);
  bool isOn_ = false;
};

}  // namespace engine
