/*
 * Holds a bar's fill fraction and trims its rectangle to that share along one axis.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) return;
  fill_ = std::clamp(amount, 0.f, 1.f);
}

UiRect Image::FilledRect(const UiRect& full) const {
  if (type != Type::Filled) return full;
  UiRect r = full;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 holds the high edge and moves the low one: x 0..200 at fill 0.25 becomes 150..200
      // instead of 0..50.
      if (fillOrigin == 1)
        r.min.x = full.max.x - full.width() * fill_;
      else
        r.max.x = full.min.x + full.width() * fill_;
      break;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        r.min.y = full.max.y - full.height() * fill_;
      else
        r.max.y = full.min.y + full.height() * fill_;
      break;
    default:
      break;
  }
  return r;
}

}  // namespace engine
