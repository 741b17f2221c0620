#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <optional>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// The state tint a control puts on this graphic: a Selectable on the same object or its parent
// (a button's label or icon child) that targets it.
glm::vec4 TintFor(const Graphic& g) {
  const SceneObject& o = g.gameObject();
  for (const SceneObject* owner : {&o, static_cast<const SceneObject*>(o.parent())}) {
    if (!owner) continue;
    for (const Selectable* s : owner->GetAll<Selectable>())
      if (s->enabled() && s->tintedGraphic() == &g) return s->tint();
  }
  return glm::vec4(1.f);
}

// The first enabled pointer-taking component of an object: a widget (PointerTarget) or a raw
// screen-pointer control (PointerHandler).
Component* EnabledTargetOn(const SceneObject& o, PointerTarget** target, PointerHandler** handler) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* t = dynamic_cast<PointerTarget*>(c.get())) {
      *target = t;
      return c.get();
    }
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
      *handler = h;
      return c.get();
    }
  }
  return nullptr;
}

bool BlocksPointer(const SceneObject& o) {
  PointerTarget* t = nullptr;
  PointerHandler* h = nullptr;
  if (EnabledTargetOn(o, &t, &h)) return true;
  for (const Graphic* g : o.GetAll<Graphic>())
    if (g->enabled() && g->raycastTarget) return true;
  return false;
}

// The rect of an object whose parent's rect is known (one step of the tree walk).
// The parent's rect is its world rect; its children are laid out in its child area.
UiRect RectUnder(const SceneObject& o, const UiRect& parentRect) {
  if (const Canvas* c = o.Get<Canvas>()) return c->rect();
  if (const RectTransform* rt = o.Get<RectTransform>()) {
    const SceneObject* parent = o.parent();
    return rt->WorldRectIn(parent ? Canvas::ChildAreaOf(*parent, parentRect) : parentRect);
  }
  return parentRect;
}

// The largest of the four parts of r beside the obstacle (r itself when they do not meet).
UiRect Beside(const UiRect& r, const UiRect& obstacle) {
  if (obstacle.min.x >= r.max.x || obstacle.max.x <= r.min.x || obstacle.min.y >= r.max.y ||
      obstacle.max.y <= r.min.y)
    return r;
  const UiRect parts[4] = {
      {{r.min.x, r.min.y}, {r.max.x, std::max(r.min.y, obstacle.min.y)}},  // below
      {{r.min.x, std::min(r.max.y, obstacle.max.y)}, {r.max.x, r.max.y}},  // above
      {{r.min.x, r.min.y}, {std::max(r.min.x, obstacle.min.x), r.max.y}},  // left
      {{std::min(r.max.x, obstacle.max.x), r.min.y}, {r.max.x, r.max.y}},  // right
  };
  UiRect best = parts[0];
  for (const UiRect& p : parts)
    if (p.width() * p.height() > best.width() * best.height()) best = p;
  return best;
}

bool Masks(const SceneObject& o) {
  const RectMask2D* mask = o.Get<RectMask2D>();
  return mask && mask->enabled();
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
  return UiRect{glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

bool Inside(const UiRect& inner, const UiRect& outer) {
  constexpr float kSlack = 0.5f;  // rounding of laid-out rects
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// clip is the intersection of the masks above (none: the whole canvas).
void CollectFrom(const Canvas& canvas, const SceneObject& o, const UiRect& rect,
                 std::optional<UiRect> clip, std::vector<DrawItem>& out) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      DrawItem item;
      item.kind = DrawItem::Kind::Image;
      item.canvas = &canvas;
      item.image = image;
      item.rect = rect;
      item.drawRect = image->FilledRect(rect);
      if (clip) {
        item.drawRect = Intersect(item.drawRect, *clip);
        if (item.drawRect.width() <= 0.f || item.drawRect.height() <= 0.f) continue;
      }
      item.color = image->color * TintFor(*image);
      out.push_back(item);
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      if (clip && !Inside(rect, *clip)) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.canvas = &canvas;
      item.text = text;
      item.rect = rect;
      item.drawRect = rect;
      item.color = text->color * TintFor(*text);
      out.push_back(item);
    }
  }
  if (Masks(o)) clip = clip ? Intersect(*clip, rect) : rect;
  for (const SceneObject* child : o.children())
    CollectFrom(canvas, *child, RectUnder(*child, rect), clip, out);
}

// Depth first in draw order; the last object that blocks and contains the point is on top.
// Nothing under a mask is hit outside the mask's rect.
void FindTopmost(const SceneObject& o, const UiRect& rect, glm::vec2 p, const SceneObject*& top) {
  if (!o.activeSelf()) return;
  const bool contains = rect.Contains(p);
  if (contains && BlocksPointer(o)) top = &o;
  if (!contains && Masks(o)) return;
  for (const SceneObject* child : o.children())
    FindTopmost(*child, RectUnder(*child, rect), p, top);
}

// The same for many points in one walk: each object's rect and blocking are worked out once.
void FindTopmostMany(const SceneObject& o, const UiRect& rect, const std::vector<glm::vec2>& points,
                     std::vector<const SceneObject*>& top) {
  if (!o.activeSelf()) return;
  if (BlocksPointer(o))
    for (std::size_t i = 0; i < points.size(); ++i)
      if (rect.Contains(points[i])) top[i] = &o;
  for (const SceneObject* child : o.children())
    FindTopmostMany(*child, RectUnder(*child, rect), points, top);
}

}  // namespace

void Canvas::Awake() {
  EventSystem::Get();
  FocusNavigator::Get();
}

glm::vec2 Canvas::screenSize() const {
  const EventSystem& es = EventSystem::Get();
  return es.hasScreenSize() ? es.screenSize() : referenceResolution;
}

float Canvas::scaleFactor() const {
  const glm::vec2 screen = screenSize();
  if (!(screen.x > 0.f && screen.y > 0.f && referenceResolution.x > 0.f &&
        referenceResolution.y > 0.f))
    return 1.f;
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  float scale = std::exp2(logW + (logH - logW) * match) * userScale();
  if (!LiveList<ScreenFit>::All().empty()) scale = std::min(scale, FittingScale(screen));
  scale = std::max(scale, minimumScale);
  return (std::isfinite(scale) && scale > 0.f) ? scale : 1.f;
}

float Canvas::FittingScale(glm::vec2 screen) const {
  // In pixels, so the cap never depends on the scale it caps.
  const EventSystem::AdCover& ads = EventSystem::Get().adCover();
  const UiRect whole{{0.f, 0.f}, screen};
  float cap = std::numeric_limits<float>::max();
  for (const ScreenFit* fit : LiveList<ScreenFit>::All()) {
    if (fit->gameObject().GetInParent<Canvas>() != this) continue;
    UiRect room = whole;
    if (ads.banner) room = Beside(room, *ads.banner);
    if (fit->besideMrec && ads.mrec) room = Beside(room, *ads.mrec);
    if (fit->needs.x > 0.f) cap = std::min(cap, room.width() / fit->needs.x);
    if (fit->needs.y > 0.f) cap = std::min(cap, room.height() / fit->needs.y);
  }
  return cap;
}

std::optional<UiRect> Canvas::AdBannerRect() const {
  const auto& banner = EventSystem::Get().adCover().banner;
  if (!banner) return std::nullopt;
  const float s = scaleFactor();
  return UiRect{banner->min / s, banner->max / s};
}

std::optional<UiRect> Canvas::AdMrecRect() const {
  const auto& mrec = EventSystem::Get().adCover().mrec;
  if (!mrec) return std::nullopt;
  const float s = scaleFactor();
  return UiRect{mrec->min / s, mrec->max / s};
}

UiRect Canvas::ClearOfAds(const UiRect& r, bool mrec) const {
  UiRect free = r;
  if (auto banner = AdBannerRect()) free = Beside(free, *banner);
  if (mrec)
    if (auto m = AdMrecRect()) free = Beside(free, *m);
  return free;
}

void Canvas::SetUserScale(float scale) { EventSystem::Get().SetUserScale(scale); }
float Canvas::userScale() { return EventSystem::Get().userScale(); }

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
  return screenPoint / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
  return canvasPoint * scaleFactor();
}

UiRect Canvas::ChildAreaOf(const SceneObject& object, const UiRect& worldRect) {
  const RectTransform* rt = object.Get<RectTransform>();
  return rt && !object.Get<Canvas>() ? rt->ChildArea(worldRect) : worldRect;
}

UiRect Canvas::WorldRectOf(const SceneObject& object) {
  if (const Canvas* c = object.Get<Canvas>()) return c->rect();
  if (const RectTransform* rt = object.Get<RectTransform>()) return rt->WorldRect();
  if (const SceneObject* parent = object.parent()) return WorldRectOf(*parent);
  return UiRect{};
}

void Canvas::Collect(std::vector<DrawItem>& out) const {
  if (!isActiveAndEnabled()) return;
  CollectFrom(*this, gameObject(), rect(), std::nullopt, out);
}

Canvas::Hit Canvas::Raycast(glm::vec2 canvasPoint) const {
  if (!isActiveAndEnabled()) return Hit{};
  const SceneObject* top = nullptr;
  FindTopmost(gameObject(), rect(), canvasPoint, top);
  return HitOn(top);
}

void Canvas::RaycastMany(const std::vector<glm::vec2>& canvasPoints, std::vector<Hit>& hits) const {
  hits.assign(canvasPoints.size(), Hit{});
  if (!isActiveAndEnabled()) return;
  std::vector<const SceneObject*> top(canvasPoints.size(), nullptr);
  FindTopmostMany(gameObject(), rect(), canvasPoints, top);
  for (std::size_t i = 0; i < top.size(); ++i) hits[i] = HitOn(top[i]);
}

Canvas::Hit Canvas::HitOn(const SceneObject* top) const {
  Hit hit;
  if (!top) return hit;
  hit.object = const_cast<SceneObject*>(top);
  // The pointer goes to the nearest target at or above what it hit (a button's icon child
  // hits the button); a target that does not take pointers swallows it.
  for (const SceneObject* o = top; o; o = o->parent()) {
    PointerTarget* t = nullptr;
    PointerHandler* h = nullptr;
    if (Component* component = EnabledTargetOn(*o, &t, &h)) {
      if (t && t->AcceptsPointer()) {
        hit.component = component;
        hit.target = t;
      } else if (h) {
        hit.component = component;
        hit.handler = h;
      }
      break;
    }
    if (o == &gameObject()) break;
  }
  return hit;
}

std::vector<Canvas*> Canvas::ActiveCanvasesTopFirst() {
  std::vector<Canvas*> roots;
  for (Canvas* c : LiveList<Canvas>::All()) {
    if (!c->enabled()) continue;
    bool nested = false;
    for (const SceneObject* p = c->gameObject().parent(); p && !nested; p = p->parent())
      nested = p->Get<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  // Higher sort order first; within one, the canvas made later is on top.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder > b->sortOrder;
    return a->gameObject().creationOrder() > b->gameObject().creationOrder();
  });
  return roots;
}

}  // namespace engine
