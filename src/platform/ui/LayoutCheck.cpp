/*
 * Walks the active canvases from the bottom one up, so the order of the walk is the order of
 * drawing, and compares each visible control, picture and label with those already drawn. Findings
 * are stored on the element that caused them, not reported at once, so when a full-screen cover
 * empties the layer they vanish with it. Whatever survives the whole walk is what can be seen; its
 * findings are collected at the end and its rects tested against the ads. Layout is worked out in
 * canvas units and scaled to screen pixels for judging.
 */
#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/core/SceneObject.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnePicture.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

struct Element {
  const SceneObject* object = nullptr;
  std::string path;
  UiRect rect;  // screen pixels, the visible part
  // What is wrong with it (against what was drawn before it); dropped if a cover hides it.
  std::vector<std::string> findings;
};

struct Walk {
  const LayoutCheck::Options& options;
  UiRect screen;
  std::vector<Element> layer;  // what is visible: drawn after the last cover
  std::vector<std::string> pending;  // findings for the next element added
};

UiRect Scaled(const UiRect& r, float s) { return UiRect{r.min * s, r.max * s}; }

// Rects that do not meet give a max below the min: 0..10 and 20..30 give 20..10. Callers have to
// test the width and height before using the result.
UiRect Intersect(const UiRect& a, const UiRect& b) {
  return UiRect{glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// The shared part must exceed the slack on both axes, so with a slack of 1 two neighbours that
// share a strip one pixel wide do not meet.
bool Meets(const UiRect& a, const UiRect& b, float slack) {
  const UiRect i = Intersect(a, b);
  return i.width() > slack && i.height() > slack;
}

bool Inside(const UiRect& inner, const UiRect& outer, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

std::string Describe(const UiRect& r) {
  std::ostringstream s;
  s << "[" << std::lround(r.min.x) << "," << std::lround(r.min.y) << " " << std::lround(r.width())
    << "x" << std::lround(r.height()) << "]";
  return s.str();
}

bool Holds(const SceneObject* outer, const SceneObject* inner) {
  for (const SceneObject* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

// Marked DrawnOver itself or inside a marked object: may overlap the marked object's siblings.
const SceneObject* OverlaySubtree(const SceneObject* o) {
  for (; o; o = o->parent())
    if (o->Get<DrawnOver>()) return o;
  return nullptr;
}

// The answer is the same whichever of the two was drawn first, since each is tried as the marked
// one. With a marked object M under a parent P, anything in M may overlap P and all that P holds,
// but nothing outside P unless the mark is passing. Only the nearest mark above an object counts.
bool MayOverlap(const SceneObject* a, const SceneObject* b) {
  if (Holds(a, b) || Holds(b, a)) return true;
  for (const SceneObject* x : {a, b}) {
    const SceneObject* y = x == a ? b : a;
    if (const SceneObject* marked = OverlaySubtree(x)) {
      if (marked->Get<DrawnOver>()->passing) return true;
      if (marked->parent() && Holds(marked->parent(), y)) return true;
    }
  }
  return false;
}

bool IsControl(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const PointerHandler*>(c.get()))
      return true;
  }
  return false;
}

// Where a label's text is drawn inside its box, given the drawn size.
UiRect InkRect(const Text& t, const UiRect& box, glm::vec2 size) {
  using A = Text::Alignment;
  const A a = t.alignment;
  const bool left = a == A::UpperLeft || a == A::MiddleLeft || a == A::LowerLeft;
  const bool right = a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight;
  const bool upper = a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight;
  const bool lower = a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight;
  // y grows upwards, so the upper edge is max.y. In a box 100 wide and 50 high at the origin, text
  // of 40x20 starts at x 0, 30 or 60, and its top is at 50, 35 or 20. Centred text larger than the
  // box sticks out on both sides.
  const float x = left ? box.min.x : right ? box.max.x - size.x : box.center().x - size.x * 0.5f;
  const float top = upper ? box.max.y : lower ? box.min.y + size.y : box.center().y + size.y * 0.5f;
  return UiRect{{x, top - size.y}, {x + size.x, top}};
}

void Add(Walk& w, const SceneObject& o, const std::string& path, UiRect rect,
         const std::optional<UiRect>& clip) {
  if (clip) {
    rect = Intersect(rect, *clip);
    if (rect.width() <= 0.f || rect.height() <= 0.f) return;
  }
  const float slack = w.options.slack;
  Element added{&o, path, rect, std::move(w.pending)};
  // A moved-from vector has no guaranteed content, so it is emptied before the next element takes
  // from it.
  w.pending.clear();
  if (!Inside(rect, w.screen, slack))
    added.findings.push_back("off screen: " + path + " " + Describe(rect));
  // The new element is not in the layer yet, so it never meets itself and each pair is reported
  // once, on the one drawn later.
  for (const Element& e : w.layer)
    if (Meets(e.rect, rect, slack) && !MayOverlap(e.object, &o))
      added.findings.push_back("overlap: " + e.path + " " + Describe(e.rect) + " and " + path +
                               " " + Describe(rect));
  w.layer.push_back(std::move(added));
}

void Visit(Walk& w, const Canvas& canvas, const SceneObject& o, const UiRect& rect,
           std::optional<UiRect> clip, const std::string& path) {
  // An inactive object ends the walk of its whole subtree, so testing its own flag is enough.
  if (!o.activeSelf()) return;
  const float s = canvas.scaleFactor();
  const UiRect px = Scaled(rect, s);
  const float slack = w.options.slack;
  // A cover fills the screen, or at least all of it that the ads leave (a level's interface
  // sits below the banner, the garage beside the medium rectangle).
  const UiRect free = Scaled(canvas.ClearOfAds(canvas.rect(), true), s);
  // The free area must lie inside the widget, not the reverse, so a picture larger than the screen
  // is a cover too.
  const bool fullScreen = Inside(free, px, slack);
  // A control is entered once by its own rect and its pictures are not looked at. One that fills
  // the screen is neither entered nor treated as a cover.
  if (IsControl(o)) {
    if (!fullScreen) Add(w, o, path, px, clip);
  } else {
    // The first enabled image that is not fully transparent decides for the object; later ones are
    // ignored.
    for (const Image* image : o.GetAll<Image>()) {
      if (!image->enabled() || image->color.a <= 0.f) continue;
      if (fullScreen) {
        // A cover hides what is drawn before it; a see-through overlay (a glow) hides nothing.
        if (image->raycastTarget || image->color.a >= 0.99f) w.layer.clear();
      } else {
        Add(w, o, path, px, clip);
      }
      break;
    }
  }
  if (const Text* t = o.Get<Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0.f) {
    // A label partly out of a masked view is not drawn at all.
    if (!clip || Inside(px, *clip, slack)) {
      UiRect ink = px;
      if (w.options.measure) {
        // The font size is in canvas units: 24 at a scale of 1.5 is measured at 36 pixels.
        const int pixelSize = static_cast<int>(std::lround(t->fontSize * s));
        const int wrap = std::max(0, static_cast<int>(std::lround(px.width())));
        const glm::vec2 size = w.options.measure(*t, pixelSize, wrap);
        if (size.x > px.width() + slack || size.y > px.height() + slack)
          w.pending.push_back("text does not fit: " + path + " \"" + t->text + "\" needs " +
                               std::to_string(std::lround(size.x)) + "x" +
                               std::to_string(std::lround(size.y)) + " in " + Describe(px));
        ink = InkRect(*t, px, size);
      }
      // The label's own text is judged where it is drawn; its box may be generous.
      if (!IsControl(o)) {
        Add(w, o, path + " \"" + t->text + "\"", ink, clip);
      } else if (!w.layer.empty()) {
        auto& f = w.layer.back().findings;
        f.insert(f.end(), w.pending.begin(), w.pending.end());
      }
      // Add takes the pending findings only if it enters an element. Without this, those of a
      // label clipped away would land on the next element.
      w.pending.clear();
    }
  }
  if (o.Get<OnePicture>()) return;
  const RectMask2D* mask = o.Get<RectMask2D>();
  // Set after the object itself was judged, so a mask limits only its descendants. Nested masks
  // narrow each other, and as clip is passed by value, siblings keep theirs.
  if (mask && mask->enabled()) clip = clip ? Intersect(*clip, px) : px;
  const UiRect area = Canvas::ChildAreaOf(o, rect);
  for (const SceneObject* child : o.children()) {
    UiRect childRect = area;
    if (const Canvas* c = child->Get<Canvas>())
      childRect = c->rect();
    else if (const RectTransform* rt = child->Get<RectTransform>())
      childRect = rt->WorldRectIn(area);
    Visit(w, canvas, *child, childRect, clip, path + "/" + child->name());
  }
}

}  // namespace

std::vector<std::string> LayoutCheck::Run(const Options& options) {
  const EventSystem& events = EventSystem::Get();
  Walk w{options, {}, {}, {}};
  std::vector<std::string> findings;
  auto canvases = Canvas::ActiveCanvasesTopFirst();
  if (canvases.empty()) return {};
  w.screen = UiRect{{0.f, 0.f}, canvases.front()->screenSize()};
  // The list is topmost first, so it is read backwards. Read forwards, a cover would wipe out what
  // is drawn above it.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    Visit(w, **it, (*it)->gameObject(), (*it)->rect(), std::nullopt, (*it)->gameObject().name());
  // Read only after the last canvas, because any later cover may still drop elements.
  for (const Element& e : w.layer)
    findings.insert(findings.end(), e.findings.begin(), e.findings.end());
  // The ads are drawn over everything that can be seen.
  const EventSystem::AdCover& ads = events.adCover();
  for (const auto& [name, ad] : {std::pair{"the banner", ads.banner}, std::pair{"the MREC", ads.mrec}}) {
    if (!ad) continue;
    // No exemption applies here: a DrawnOver mark excuses overlapping another widget, not lying
    // under an ad.
    for (const Element& e : w.layer)
      if (Meets(e.rect, *ad, options.slack))
        findings.push_back(std::string("under ") + name + ": " + e.path + " " + Describe(e.rect));
  }
  return findings;
}

}  // namespace engine
