#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SafeCall.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

bool IsUnder(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// The screen point of a canvas point of the canvas this object is drawn on.
glm::vec2 ScreenPointOf(const SceneObject& o, glm::vec2 canvasPoint) {
  const Canvas* canvas = o.GetInParent<Canvas>();
  return canvas ? canvas->CanvasToScreen(canvasPoint) : canvasPoint;
}

// The scroll view around a control whose centre lies outside the view's viewport.
ScrollRect* ScrolledOutOfView(const Selectable& s, glm::vec2 centre) {
  for (SceneObject* o = s.gameObject().parent(); o; o = o->parent()) {
    ScrollRect* scroll = o->Get<ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled()) continue;
    const RectTransform* view = scroll->viewRect();
    if (!view || view->WorldRect().Contains(centre)) return nullptr;
    return scroll;
  }
  return nullptr;
}

// Moves a scroll view just enough to bring a rect into its viewport.
void ScrollIntoView(ScrollRect& scroll, const UiRect& r) {
  const RectTransform* view = scroll.viewRect();
  if (!view) return;
  const UiRect v = view->WorldRect();
  glm::vec2 delta{0.f};
  for (int axis = 0; axis < 2; ++axis) {
    if (r.max[axis] > v.max[axis]) delta[axis] = v.max[axis] - r.max[axis];
    if (r.min[axis] < v.min[axis]) delta[axis] = v.min[axis] - r.min[axis];
  }
  scroll.ScrollBy(delta);
}

// Top row first, then left to right; controls whose centres are within half a control's
// height of each other share a row. Rects are worked out once, not in every comparison.
// The controls of the list that lie under root, in the order a walk of root's tree meets them
// (an object's own components, then its children in order).
std::vector<Selectable*> InTreeOrder(const std::vector<Selectable*>& controls,
                                     const SceneObject& root) {
  struct Placed {
    Selectable* control;
    std::vector<std::size_t> key;  // per level the child's index + 1; then 0, the component's
  };
  std::vector<Placed> placed;
  for (Selectable* s : controls) {
    const SceneObject& o = s->gameObject();
    if (&o != &root && !o.IsDescendantOf(root)) continue;
    const auto& parts = o.components();
    const auto at =
        std::find_if(parts.begin(), parts.end(), [&](const auto& c) { return c.get() == s; });
    std::vector<std::size_t> key{static_cast<std::size_t>(at - parts.begin()), 0};
    for (const SceneObject* n = &o; n != &root; n = n->parent()) {
      const auto& siblings = n->parent()->children();
      key.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), n) -
                                             siblings.begin()) +
                    1);
    }
    std::reverse(key.begin(), key.end());
    placed.push_back({s, std::move(key)});
  }
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.key < b.key; });
  std::vector<Selectable*> out;
  out.reserve(placed.size());
  for (const Placed& p : placed) out.push_back(p.control);
  return out;
}

void SortInReadingOrder(std::vector<Selectable*>& controls) {
  struct Placed {
    Selectable* control;
    UiRect rect;
  };
  std::vector<Placed> placed;
  placed.reserve(controls.size());
  for (Selectable* s : controls) placed.push_back({s, Canvas::WorldRectOf(s->gameObject())});
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.rect.center().y > b.rect.center().y;
  });
  std::size_t rowStart = 0;
  for (std::size_t i = 1; i <= placed.size(); ++i) {
    const bool newRow =
        i == placed.size() || placed[rowStart].rect.center().y - placed[i].rect.center().y >
                                  0.5f * std::max(1.f, placed[rowStart].rect.height());
    if (!newRow) continue;
    std::stable_sort(
        placed.begin() + static_cast<std::ptrdiff_t>(rowStart),
        placed.begin() + static_cast<std::ptrdiff_t>(i),
        [](const Placed& a, const Placed& b) { return a.rect.center().x < b.rect.center().x; });
    rowStart = i;
  }
  for (std::size_t i = 0; i < placed.size(); ++i) controls[i] = placed[i].control;
}

}  // namespace

FocusNavigator& FocusNavigator::Get() { return Engine::Get().System<FocusNavigator>(); }

bool FocusNavigator::FingerCouldPress(const Selectable& s) {
  if (!s.IsInteractable()) return false;
  const glm::vec2 centre = Canvas::WorldRectOf(s.gameObject()).center();
  const EventSystem& events = EventSystem::Get();
  const Canvas::Hit hit = events.Raycast(ScreenPointOf(s.gameObject(), centre));
  if (hit.component == &s) return true;
  // Out of a list's view: reachable when the list is, since it scrolls there.
  if (ScrollRect* scroll = ScrolledOutOfView(s, centre)) {
    const RectTransform* view = scroll->viewRect();
    const Canvas::Hit viewHit =
        events.Raycast(ScreenPointOf(scroll->gameObject(), view->WorldRect().center()));
    return viewHit.object && IsUnder(viewHit.object, scroll->gameObject());
  }
  return false;
}

std::vector<Selectable*> FocusNavigator::Reachable() const {
  // FingerCouldPress for every control at once: one walk of each canvas tree for all centres.
  std::vector<Selectable*> out;
  const std::vector<Canvas*> canvases = Canvas::ActiveCanvasesTopFirst();
  std::vector<Canvas::Hit> hits;
  std::vector<glm::vec2> points;
  // The focus may visit few controls (none at all in a level, whose controls have keys of
  // their own), so they come from the live list rather than a walk of canvases that hold
  // hundreds of images.
  std::vector<Selectable*> automatic;
  for (Selectable* s : LiveList<Selectable>::All())
    if (s->navigation == Selectable::Navigation::Automatic && s->IsInteractable())
      automatic.push_back(s);
  if (automatic.empty()) return out;
  for (std::size_t c = 0; c < canvases.size() && out.empty(); ++c) {
    const Canvas* canvas = canvases[c];
    if (!canvas->isActiveAndEnabled()) continue;
    std::vector<Selectable*> candidates = InTreeOrder(automatic, canvas->gameObject());
    if (candidates.empty()) continue;
    std::vector<glm::vec2> centres, screen;
    for (const Selectable* s : candidates) {
      centres.push_back(Canvas::WorldRectOf(s->gameObject()).center());
      screen.push_back(ScreenPointOf(s->gameObject(), centres.back()));
    }
    // A press on a canvas above never reaches this one.
    std::vector<bool> covered(candidates.size(), false);
    for (std::size_t above = 0; above < c; ++above) {
      points.clear();
      for (glm::vec2 p : screen) points.push_back(canvases[above]->ScreenToCanvas(p));
      canvases[above]->RaycastMany(points, hits);
      for (std::size_t i = 0; i < hits.size(); ++i) covered[i] = covered[i] || hits[i].object;
    }
    points.clear();
    for (glm::vec2 p : screen) points.push_back(canvas->ScreenToCanvas(p));
    canvas->RaycastMany(points, hits);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (covered[i]) continue;
      Selectable* s = candidates[i];
      const bool reached =
          hits[i].component == s || (ScrolledOutOfView(*s, centres[i]) && FingerCouldPress(*s));
      if (reached) out.push_back(s);
    }
  }
  SortInReadingOrder(out);
  return out;
}

bool FocusNavigator::IsFrontmost(const SceneObject& root) const {
  for (const Selectable* s : Reachable())
    if (IsUnder(&s->gameObject(), root)) return true;
  return false;
}

Selectable* FocusNavigator::focused() const {
  SceneObject* o = EventSystem::Get().currentSelectedGameObject();
  return o ? o->Get<Selectable>() : nullptr;
}

void FocusNavigator::Focus(Selectable* s) {
  EventSystem::Get().SetSelectedGameObject(s ? &s->gameObject() : nullptr);
  if (!s) return;
  const UiRect r = Canvas::WorldRectOf(s->gameObject());
  if (ScrollRect* scroll = ScrolledOutOfView(*s, r.center())) ScrollIntoView(*scroll, r);
}

Selectable* FocusNavigator::TakeCoveredFocus(const std::vector<Selectable*>& reachable) {
  for (std::size_t i = covered_.size(); i-- > 0;) {
    Selectable* s = covered_[i].get();
    if (!s || std::find(reachable.begin(), reachable.end(), s) == reachable.end()) continue;
    covered_.resize(i);
    return s;
  }
  return nullptr;
}

void FocusNavigator::KeepFocusOnTopScreen(const std::vector<Selectable*>& reachable) {
  Selectable* current = focused();
  if (current && std::find(reachable.begin(), reachable.end(), current) != reachable.end()) return;
  // Still on screen and usable, yet out of reach: something (a dialog) covers it. Remember it
  // to come back to; a control that went away with its screen is not remembered.
  if (current && current->gameObject().activeInHierarchy() && current->IsInteractable() &&
      (covered_.empty() || covered_.back().get() != current)) {
    constexpr std::size_t kMostRemembered = 8;
    if (covered_.size() == kMostRemembered) covered_.erase(covered_.begin());
    covered_.emplace_back(*current);
  }
  if (Selectable* back = TakeCoveredFocus(reachable)) {
    Focus(back);
    return;
  }
  if (reachable.empty()) {
    // Keep a pointer's selection on the in-level controls; drop one a dialog now covers.
    if (current && !FingerCouldPress(*current)) Focus(nullptr);
    return;
  }
  Selectable* first = reachable.front();
  for (Selectable* s : reachable)
    if (s->firstFocus) {
      first = s;
      break;
    }
  Focus(first);
}

bool FocusNavigator::Move(MoveDirection direction) {
  const std::vector<Selectable*> controls = Reachable();
  if (controls.empty()) return false;
  Selectable* from = focused();
  if (!from || std::find(controls.begin(), controls.end(), from) == controls.end()) {
    KeepFocusOnTopScreen(controls);
    return true;
  }
  bool used = false;
  SafeCall(*from, "OnMove", [&] { used = from->OnMove(direction); });
  if (used) return true;
  glm::vec2 dir{0.f};
  switch (direction) {
    case MoveDirection::Up:
      dir = {0.f, 1.f};
      break;
    case MoveDirection::Down:
      dir = {0.f, -1.f};
      break;
    case MoveDirection::Left:
      dir = {-1.f, 0.f};
      break;
    case MoveDirection::Right:
      dir = {1.f, 0.f};
      break;
  }
  const glm::vec2 origin = Canvas::WorldRectOf(from->gameObject()).center();
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : controls) {
    if (s == from) continue;
    const glm::vec2 d = Canvas::WorldRectOf(s->gameObject()).center() - origin;
    const float along = glm::dot(d, dir);
    if (along <= 0.f) continue;
    // Prefer what lies straight ahead over what is nearer but off to the side.
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2.f * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (!best) return false;
  Focus(best);
  return true;
}

bool FocusNavigator::Step(bool backwards) {
  const std::vector<Selectable*> controls = Reachable();
  if (controls.empty()) return false;
  auto it = std::find(controls.begin(), controls.end(), focused());
  const auto n = static_cast<std::ptrdiff_t>(controls.size());
  std::ptrdiff_t i = it == controls.end() ? (backwards ? 0 : -1) : it - controls.begin();
  i = ((backwards ? i - 1 : i + 1) % n + n) % n;
  Focus(controls[static_cast<std::size_t>(i)]);
  return true;
}

bool FocusNavigator::Submit() {
  const std::vector<Selectable*> controls = Reachable();
  KeepFocusOnTopScreen(controls);
  Selectable* s = focused();
  if (!s || std::find(controls.begin(), controls.end(), s) == controls.end()) return false;
  SafeCall(*s, "OnSubmit", [s] { s->OnSubmit(); });
  return true;
}

bool FocusNavigator::Back() {
  for (Selectable* s : Reachable()) {
    if (!s->pressedByBackKey) continue;
    backTaken_ = true;
    SafeCall(*s, "OnSubmit", [s] { s->OnSubmit(); });
    return true;
  }
  return false;
}

void FocusNavigator::BeginFrame() {
  backTaken_ = false;
  const std::vector<Selectable*> reachable = Reachable();
  KeepFocusOnTopScreen(reachable);
  if (reachable.empty()) return;  // the in-level controls have keys of their own
  auto pressed = [](Key key, const char* padButton) {
    return Input::GetKeyDown(key) || Input::GetButtonDown(padButton);
  };
  const struct {
    Key key;
    const char* pad;
    MoveDirection direction;
  } moves[] = {{Key::UpArrow, kPadUp, MoveDirection::Up},
               {Key::DownArrow, kPadDown, MoveDirection::Down},
               {Key::LeftArrow, kPadLeft, MoveDirection::Left},
               {Key::RightArrow, kPadRight, MoveDirection::Right}};
  for (const auto& m : moves) {
    if (!pressed(m.key, m.pad)) continue;
    visible_ = true;
    Move(m.direction);
  }
  if (Input::GetKeyDown(Key::Tab)) {
    visible_ = true;
    Step(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift));
  }
  if (Input::GetKeyDown(Key::Escape)) Back();
  if (pressed(Key::Return, kPadSubmit) || Input::GetKeyDown(Key::Space)) Submit();
}

void FocusNavigator::BeforeSceneLoad() {
  backTaken_ = false;
  covered_.clear();
}

}  // namespace engine
