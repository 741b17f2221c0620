/*
 * Turns anchors, pivot, offset and size delta into rectangles, and back again. ParentRect finds
 * the area the parent offers, and RectInParent places this rectangle in it. SetSize and
 * SetWorldPosition solve the same sums backwards for the parent's area at the time of the call; no
 * result is cached here.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

// On one axis, a parent from 0 to 200 with both anchors at 0.5, offset 10, size delta 100 and
// pivot 0.5 puts the pivot at 110 and the rectangle from 60 to 160.
UiRect RectInParent(const RectTransform& rt, const UiRect& parent) {
  const glm::vec2 ps = parent.size();
  const glm::vec2 anchorLo = parent.min + rt.anchorMin * ps;
  const glm::vec2 anchorHi = parent.min + rt.anchorMax * ps;
  const glm::vec2 size = (anchorHi - anchorLo) + rt.sizeDelta;
  const glm::vec2 pivotPoint = anchorLo + (anchorHi - anchorLo) * rt.pivot + rt.anchoredPosition;
  const glm::vec2 min = pivotPoint - rt.pivot * size;
  return UiRect{min, min + size};
}

}  // namespace

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch() {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  anchoredPosition = {0.f, 0.f};
  sizeDelta = {0.f, 0.f};
}

UiRect RectTransform::ParentRect() const {
  const SceneObject* parent = gameObject().parent();
  if (!parent) return UiRect{};
  return Canvas::ChildAreaOf(*parent, Canvas::WorldRectOf(*parent));
}

UiRect RectTransform::ChildArea(const UiRect& worldRect) const {
  if (childrenClearOf == AdClearance::kNone) return worldRect;
  const Canvas* c = canvas();
  return c ? c->ClearOfAds(worldRect, childrenClearOf == AdClearance::kBannerAndMrec)
           : worldRect;
}

UiRect RectTransform::rect() const {
  const glm::vec2 ps = ParentRect().size();
  const glm::vec2 size = ps * (anchorMax - anchorMin) + sizeDelta;
  const glm::vec2 min = -pivot * size;
  return UiRect{min, min + size};
}

UiRect RectTransform::WorldRect() const {
  // An object that carries a Canvas takes the canvas's rectangle, so its anchors and offset are
  // ignored.
  if (const Canvas* c = gameObject().Get<Canvas>()) return c->rect();
  return RectInParent(*this, ParentRect());
}

UiRect RectTransform::WorldRectIn(const UiRect& parentRect) const {
  if (const Canvas* c = gameObject().Get<Canvas>()) return c->rect();
  return RectInParent(*this, parentRect);
}

void RectTransform::SetSize(glm::vec2 size) {
  // Inverse of the size sum in rect(): in a parent 400 wide with anchors 0 and 1, a width of 300
  // stores -100.
  sizeDelta = size - ParentRect().size() * (anchorMax - anchorMin);
}

glm::vec2 RectTransform::WorldPosition() const {
  const UiRect r = WorldRect();
  return r.min + r.size() * pivot;
}

void RectTransform::SetWorldPosition(glm::vec2 canvasPoint) {
  // The offset shifts the pivot one for one whatever the anchors are, so adding the remaining
  // distance is enough.
  anchoredPosition += canvasPoint - WorldPosition();
}

glm::vec2 RectTransform::LocalPosition() const {
  const SceneObject* parent = gameObject().parent();
  glm::vec2 origin{0.f};
  if (parent) {
    const RectTransform* prt = parent->Get<RectTransform>();
    // A parent that carries a Canvas is measured from its centre, even if it has a RectTransform
    // with another pivot.
    if (prt && !parent->Get<Canvas>())
      origin = prt->WorldPosition();
    else
      origin = Canvas::WorldRectOf(*parent).center();
  }
  return WorldPosition() - origin;
}

Canvas* RectTransform::canvas() const {
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = o->Get<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
