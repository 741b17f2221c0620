#pragma once
// A 0..1 (or min..max) slider's state; moving it notifies its listeners. A pointer pressed or
// dragged over its rectangle moves it along its direction; an optional fill rectangle and
// handle follow the value so the renderer needs nothing slider-specific.
#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  // Stretched from the start edge to the value (anchors are set on every change).
  Ref<RectTransform> fillRect{"fillRect"};
  // Anchored at the value along the direction.
  Ref<RectTransform> handleRect{"handleRect"};
  Signal<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range; listeners hear only real changes.
  void SetValue(float v) { Set(v, true); }
  // Sets the shown value without telling listeners (filling a panel from saved settings).
  void SetValueWithoutNotify(float v) { Set(v, false); }

  // 0..1 position of the value in the range (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool HandlesDrag() const override { return true; }
  // Left and right (up and down for a vertical slider) step a tenth of the range.
  bool OnMove(MoveDirection d) override;

 protected:
  void PressStarted(const UiPointerEvent& e) override;
  void PressDragged(const UiPointerEvent& e) override;
  void Awake() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  void SetFromPointer(const UiPointerEvent& e);
  void UpdateVisuals();

  float value_ = 0.f;
};

}  // namespace engine
