/*
 * Scrolls by shifting the content's anchoredPosition against the viewport; the normalized position
 * is not stored but measured from the two world rectangles. Dragging arrives through ScrollBy,
 * which obeys the horizontal and vertical flags, while the normalized setters move either axis
 * regardless of them. Both paths compare the position before and after, and signal listeners only
 * once the content has moved. The content reference must be set before any of this is called.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().Get<RectTransform>();
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const UiRect c = content->WorldRect();
  const RectTransform* view = viewRect();
  if (!view) return {0.f, 0.f};
  const UiRect v = view->WorldRect();
  glm::vec2 n{0.f};
  for (int axis = 0; axis < 2; ++axis) {
    // The distance the content can travel: content 1000 high in a 400 view hides 600, and a low
    // edge 150 below the view's reads as 0.25.
    const float hidden = c.size()[axis] - v.size()[axis];
    if (hidden > 0.f)
      n[axis] = std::clamp((v.min[axis] - c.min[axis]) / hidden, 0.f, 1.f);
    else
      n[axis] = v.min[axis] > c.min[axis] + 1e-4f ? 1.f : 0.f;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
  RectTransform& c = *content;
  const RectTransform* view = viewRect();
  if (!view) return;
  const glm::vec2 before = normalizedPosition();
  const UiRect cr = c.WorldRect();
  const UiRect v = view->WorldRect();
  for (int axis = 0; axis < 2; ++axis) {
    // A NaN or infinity would otherwise stick in anchoredPosition; the other axis is still
    // applied.
    if (!std::isfinite(n[axis])) continue;
    const float t = std::clamp(n[axis], 0.f, 1.f);
    const float hidden = cr.size()[axis] - v.size()[axis];
    const float wantedMin = v.min[axis] - t * hidden;
    c.anchoredPosition[axis] += wantedMin - cr.min[axis];
  }
  const glm::vec2 after = normalizedPosition();
  if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
  RectTransform& c = *content;
  const RectTransform* view = viewRect();
  if (!view) return;
  const glm::vec2 before = normalizedPosition();
  const UiRect cr = c.WorldRect();
  const UiRect v = view->WorldRect();
  const bool enabledAxis[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabledAxis[axis] || !std::isfinite(delta[axis])) continue;
    const float hidden = cr.size()[axis] - v.size()[axis];
    if (hidden <= 0.f) continue;  // everything is in view: nothing to scroll
    // The content's low edge stays between (view low - hidden) and view low: no gap either end.
    const float newMin = std::clamp(cr.min[axis] + delta[axis], v.min[axis] - hidden, v.min[axis]);
    c.anchoredPosition[axis] += newMin - cr.min[axis];
  }
  const glm::vec2 after = normalizedPosition();
  // A drag against an end that is already reached changes nothing, so listeners are not called.
  if (after != before) onValueChanged.Invoke(after);
}

}  // namespace engine
