#pragma once
// A picture or a plain coloured rectangle, optionally filled partially (health, timer, stamina
// and shield bars). The fill amount is always kept within 0..1.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // For Horizontal: 0 left, 1 right. For Vertical: 0 bottom, 1 top. For radial fills: the
  // quadrant or edge the fill starts from (0 bottom, 1 right/left..., as the renderer reads it).
  int fillOrigin = 0;

  std::string sprite;  // texture name; empty draws a plain rectangle in `color`
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fill_; }
  // Clamped to 0..1; a non-finite value is ignored (the bar keeps its last good fill).
  void SetFillAmount(float amount);
  // fill += delta, clamped (bars that drain or refill per frame).
  void AddFillAmount(float delta) { SetFillAmount(fill_ + delta); }

  // For linear fills, the part of `full` that is drawn at the current fill amount; radial fills
  // and non-filled images return `full`.
  UiRect FilledRect(const UiRect& full) const;

 private:
  float fill_ = 1.f;
};

}  // namespace engine
