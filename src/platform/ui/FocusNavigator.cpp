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
// height of each other share a row.
void SortInReadingOrder(std::vector<Selectable*>& controls) {
  auto centre = [](const Selectable* s) { return Canvas::WorldRectOf(s->gameObject()).center(); };
  std::stable_sort(controls.begin(), controls.end(), [&](const Selectable* a, const Selectable* b) {
    return centre(a).y > centre(b).y;
  });
  std::size_t rowStart = 0;
  for (std::size_t i = 1; i <= controls.size(); ++i) {
    const bool newRow =
        i == controls.size() ||
        centre(controls[rowStart]).y - centre(controls[i]).y >
            0.5f * std::max(1.f, Canvas::WorldRectOf(controls[rowStart]->gameObject()).height());
    if (!newRow) continue;
    std::stable_sort(
        controls.begin() + static_cast<std::ptrdiff_t>(rowStart),
        controls.begin() + static_cast<std::ptrdiff_t>(i),
        [&](const Selectable* a, const Selectable* b) { return centre(a).x < centre(b).x; });
    rowStart = i;
  }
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
  std::vector<Selectable*> out;
  for (Canvas* canvas : Canvas::ActiveCanvasesTopFirst()) {
    if (!canvas->isActiveAndEnabled()) continue;
    for (Selectable* s : canvas->gameObject().GetAllInChildren<Selectable>())
      if (s->navigation == Selectable::Navigation::Automatic && FingerCouldPress(*s))
        out.push_back(s);
    if (!out.empty()) break;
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

void FocusNavigator::KeepFocusOnTopScreen(const std::vector<Selectable*>& reachable) {
  Selectable* current = focused();
  if (current && std::find(reachable.begin(), reachable.end(), current) != reachable.end()) return;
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

void FocusNavigator::BeforeSceneLoad() { backTaken_ = false; }

}  // namespace engine
