/*
 * Turns screen-pixel pointer events into callbacks on the control that took the press. A down
 * hit-tests the canvases from the top and stores a Capture under the pointer id; later events look
 * that capture up instead of hit-testing again, so a control keeps its pointer after the finger
 * slides off. Up and cancel remove the capture before they deliver. A press on a Selectable also
 * selects it, and Submit acts on that selection.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

// The nearest component at or above `from` that follows drags and takes pointers.
PointerTarget* DragHandlerAbove(const SceneObject* from, Component** component) {
  for (const SceneObject* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      auto* t = dynamic_cast<PointerTarget*>(c.get());
      if (t && t->HandlesDrag() && t->AcceptsPointer()) {
        *component = c.get();
        return t;
      }
    }
  }
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() { return Engine::Get().System<EventSystem>(); }

void EventSystem::SetScreenSize(glm::vec2 pixels) {
  // The negated comparison also rejects NaN, which fails every ordering test; infinity passes it
  // and needs isfinite. A rejected size such as 1280 by 0 leaves the previous one in place.
  if (!(pixels.x > 0.f && pixels.y > 0.f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y))
    return;
  screenSize_ = pixels;
  hasScreenSize_ = true;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) { selected_ = object; }

bool EventSystem::Navigate(Direction direction) { return FocusNavigator::Get().Move(direction); }

// True means OnSubmit was called, whatever it did. Unlike FocusNavigator::Submit, this does not
// check whether something covers the control.
bool EventSystem::Submit() {
  SceneObject* current = selected_.get();
  if (!current) return false;
  Selectable* s = current->Get<Selectable>();
  if (!s || !s->IsInteractable()) return false;
  SafeCall(*s, "OnSubmit", [s] { s->OnSubmit(); });
  return true;
}

UiPointerEvent EventSystem::MakeEvent(int id, const Capture& c, glm::vec2 screenPoint) const {
  UiPointerEvent e;
  e.pointerId = id;
  e.screenPosition = screenPoint;
  e.pressPosition = c.pressPosition;
  const Canvas* canvas = c.canvas.get();
  e.position = canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
  // In canvas units, so callers must update lastPosition only after building the event. At scale
  // factor 2, screen (200, 100) becomes (100, 50); with lastPosition (90, 50) the delta is (10,
  // 0).
  e.delta = e.position - c.lastPosition;
  if (Component* comp = c.component.get())
    e.inside = Canvas::WorldRectOf(comp->gameObject()).Contains(e.position);
  return e;
}

void EventSystem::Deliver(Capture& c, PointerPhase phase, int id, glm::vec2 screenPoint,
                          const UiPointerEvent& e) {
  // The raw target and handler pointers belong to this component, so they are used only while the
  // Ref still yields it.
  Component* comp = c.component.get();
  if (!comp) return;
  if (PointerHandler* h = c.handler) {
    // Sticks and drag pads work in screen pixels, as Input reports them.
    PointerEvent raw;
    raw.pointerId = id;
    raw.phase = phase;
    raw.position = screenPoint;
    raw.delta = screenPoint - c.lastScreen;
    switch (phase) {
      case PointerPhase::Down:
        SafeCall(*comp, "OnPointerDown", [h, &raw] { h->OnPointerDown(raw); });
        break;
      case PointerPhase::Move:
        SafeCall(*comp, "OnDrag", [h, &raw] { h->OnDrag(raw); });
        break;
      case PointerPhase::Up:
      // Both endings reach a raw control through OnPointerUp; only raw.phase tells them apart.
      case PointerPhase::Cancel:
        SafeCall(*comp, "OnPointerUp", [h, &raw] { h->OnPointerUp(raw); });
        break;
    }
    return;
  }
  PointerTarget* t = c.target;
  if (!t) return;
  switch (phase) {
    case PointerPhase::Down:
      SafeCall(*comp, "OnPointerDown", [t, &e] { t->OnPointerDown(e); });
      break;
    case PointerPhase::Move:
      SafeCall(*comp, "OnPointerDrag", [t, &e] { t->OnPointerDrag(e); });
      break;
    case PointerPhase::Up:
      SafeCall(*comp, "OnPointerUp", [t, &e] { t->OnPointerUp(e); });
      break;
    case PointerPhase::Cancel:
      SafeCall(*comp, "OnPointerCancel", [t, &e] { t->OnPointerCancel(e); });
      break;
  }
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screenPoint) {
  // A second down for an id still held ends the first press, so the old control hears of it before
  // its capture is replaced.
  if (captures_.count(pointerId)) CancelPointer(pointerId);
  FocusNavigator::Get().PointerUsed();
  for (Canvas* canvas : Canvas::ActiveCanvasesTopFirst()) {
    const glm::vec2 p = canvas->ScreenToCanvas(screenPoint);
    const Canvas::Hit hit = canvas->Raycast(p);
    if (!hit.object) continue;
    if (!hit.taken()) return;  // blocked by a backdrop or a control that is switched off
    Capture c;
    c.component = hit.component;
    c.target = hit.target;
    c.handler = hit.handler;
    c.canvas = canvas;
    c.pressPosition = p;
    c.lastPosition = p;
    c.pressScreen = screenPoint;
    c.lastScreen = screenPoint;
    if (auto* s = dynamic_cast<Selectable*>(hit.component)) SetSelectedGameObject(&s->gameObject());
    UiPointerEvent e = MakeEvent(pointerId, c, screenPoint);
    // The hit may have come through a child that sticks out of the control's own rect, so the down
    // counts as inside regardless.
    e.inside = true;
    // Stored before delivery, so PointerCapture already answers for this id inside the down
    // callback.
    Capture& stored = captures_[pointerId] = c;
    Deliver(stored, PointerPhase::Down, pointerId, screenPoint, e);
    return;
  }
  // Only a press that hits nothing on any canvas clears the selection; a blocked one returns
  // earlier and keeps it.
  SetSelectedGameObject(nullptr);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screenPoint) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  Capture& c = it->second;
  Component* comp = c.component.get();
  // The control went away during the press. Dropping the capture makes further events for this id
  // do nothing until its next down.
  if (!comp) {
    captures_.erase(it);
    return;
  }
  UiPointerEvent e = MakeEvent(pointerId, c, screenPoint);
  // Measured from the press point, so slow movement adds up. With a threshold of 10, an offset of
  // (6, 8) has length 10 and is no drag yet; (7, 8) is. The flag allows one handover attempt per
  // press.
  if (!c.dragging && glm::length(screenPoint - c.pressScreen) > dragThreshold) {
    c.dragging = true;
    Component* handlerComp = nullptr;
    PointerTarget* dragger = nullptr;
    if (c.target && !c.target->HandlesDrag())
      dragger = DragHandlerAbove(comp->gameObject().parent(), &handlerComp);
    if (dragger) {
      // The drag belongs to the list around the control: the control gets no click.
      Deliver(c, PointerPhase::Cancel, pointerId, screenPoint, e);
      c.component = handlerComp;
      c.target = dragger;
      // Built again because inside depends on the component, which is now the list.
      UiPointerEvent start = MakeEvent(pointerId, c, screenPoint);
      // Covers the whole way since the press, so the list catches up with the finger: pressed at x
      // 100 and crossing the threshold at 112 gives 12, not just the last step.
      start.delta = start.position - c.pressPosition;
      Deliver(c, PointerPhase::Down, pointerId, screenPoint, start);
      Deliver(c, PointerPhase::Move, pointerId, screenPoint, start);
      c.lastPosition = start.position;
      c.lastScreen = screenPoint;
      return;
    }
  }
  Deliver(c, PointerPhase::Move, pointerId, screenPoint, e);
  c.lastPosition = e.position;
  c.lastScreen = screenPoint;
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPoint) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  // Works on a copy and erases first, so a callback that presses, cancels or loads a scene can
  // change captures_ without touching this capture.
  Capture c = it->second;
  captures_.erase(it);
  const UiPointerEvent e = MakeEvent(pointerId, c, screenPoint);
  Deliver(c, PointerPhase::Up, pointerId, screenPoint, e);
}

void EventSystem::CancelPointer(int pointerId) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  Capture c = it->second;
  captures_.erase(it);
  UiPointerEvent e = MakeEvent(pointerId, c, c.lastScreen);
  // A cancel carries no point of its own, so the last one is reused; a finger still over the
  // control must not read as a release there.
  e.inside = false;
  Deliver(c, PointerPhase::Cancel, pointerId, c.lastScreen, e);
}

void EventSystem::CancelAllPointers() {
  // Ids are gathered first because CancelPointer erases from the map, which would invalidate the
  // loop's iterator.
  std::vector<int> ids;
  for (const auto& entry : captures_) ids.push_back(entry.first);
  for (int id : ids) CancelPointer(id);
}

void EventSystem::Route(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down:
      PointerDown(e.pointerId, e.position);
      break;
    case PointerPhase::Move:
      PointerMove(e.pointerId, e.position);
      break;
    case PointerPhase::Up:
      PointerUp(e.pointerId, e.position);
      break;
    case PointerPhase::Cancel:
      CancelPointer(e.pointerId);
      break;
  }
}

// The check repeats with each call, so an input system created later is connected then, while a
// router already set stays.
void EventSystem::BeginFrame() {
  FocusNavigator::Get();  // from the next frame on, keys and the pad move the focus
  // Found, not created: without an input system there is nothing to route.
  if (InputSystem* input = Engine::Get().FindSystem<InputSystem>())
    if (!input->pointerRouter()) input->SetPointerRouter(this);
}

Component* EventSystem::PointerCapture(int pointerId) const {
  auto it = captures_.find(pointerId);
  return it == captures_.end() ? nullptr : it->second.component.get();
}

// Stops at the first canvas where anything is hit, even if it takes no pointers, so a backdrop
// hides the canvases below.
Canvas::Hit EventSystem::Raycast(glm::vec2 screenPoint) const {
  for (Canvas* canvas : Canvas::ActiveCanvasesTopFirst()) {
    const Canvas::Hit hit = canvas->Raycast(canvas->ScreenToCanvas(screenPoint));
    if (hit.object) return hit;
  }
  return {};
}

void EventSystem::BeforeSceneLoad() {
  // Everything the captures point at is about to go; no callbacks into a dying scene.
  captures_.clear();
  selected_ = nullptr;
}

}  // namespace engine
