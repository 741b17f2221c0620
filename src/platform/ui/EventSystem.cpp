#include "platform/ui/EventSystem.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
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

std::vector<Selectable*> NavigableControls() {
  std::vector<Selectable*> out;
  for (Canvas* canvas : Canvas::ActiveCanvasesTopFirst())
    for (Selectable* s : canvas->gameObject().GetAllInChildren<Selectable>())
      if (s->IsInteractable()) out.push_back(s);
  return out;
}

}  // namespace

EventSystem& EventSystem::Get() { return Engine::Get().System<EventSystem>(); }

void EventSystem::SetScreenSize(glm::vec2 pixels) {
  if (!(pixels.x > 0.f && pixels.y > 0.f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y))
    return;
  screenSize_ = pixels;
  hasScreenSize_ = true;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) { selected_ = object; }

bool EventSystem::Navigate(Direction direction) {
  const std::vector<Selectable*> controls = NavigableControls();
  if (controls.empty()) return false;
  SceneObject* current = selected_.get();
  const Selectable* from = nullptr;
  for (Selectable* s : controls)
    if (&s->gameObject() == current) from = s;
  if (!from) {
    SetSelectedGameObject(&controls.front()->gameObject());
    return true;
  }
  glm::vec2 dir{0.f};
  switch (direction) {
    case Direction::Up:
      dir = {0.f, 1.f};
      break;
    case Direction::Down:
      dir = {0.f, -1.f};
      break;
    case Direction::Left:
      dir = {-1.f, 0.f};
      break;
    case Direction::Right:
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
  SetSelectedGameObject(&best->gameObject());
  return true;
}

bool EventSystem::Submit() {
  SceneObject* current = selected_.get();
  if (!current) return false;
  Selectable* s = current->Get<Selectable>();
  if (!s || !s->IsInteractable()) return false;
  SafeCall(*s, "OnSubmit", [s] { s->OnSubmit(); });
  return true;
}

PointerEvent EventSystem::MakeEvent(int id, const Capture& c, glm::vec2 screenPoint) const {
  PointerEvent e;
  e.pointerId = id;
  e.screenPosition = screenPoint;
  e.pressPosition = c.pressPosition;
  const Canvas* canvas = c.canvas.get();
  e.position = canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
  e.delta = e.position - c.lastPosition;
  if (Component* comp = c.component.get())
    e.inside = Canvas::WorldRectOf(comp->gameObject()).Contains(e.position);
  return e;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screenPoint) {
  if (captures_.count(pointerId)) PointerUp(pointerId, screenPoint);
  for (Canvas* canvas : Canvas::ActiveCanvasesTopFirst()) {
    const glm::vec2 p = canvas->ScreenToCanvas(screenPoint);
    const Canvas::Hit hit = canvas->Raycast(p);
    if (!hit.object) continue;
    if (!hit.target) return;  // blocked by a backdrop or a control that is switched off
    Capture c;
    c.component = hit.component;
    c.target = hit.target;
    c.canvas = canvas;
    c.pressPosition = p;
    c.lastPosition = p;
    c.pressScreen = screenPoint;
    captures_[pointerId] = c;
    if (auto* s = dynamic_cast<Selectable*>(hit.component)) SetSelectedGameObject(&s->gameObject());
    PointerEvent e = MakeEvent(pointerId, c, screenPoint);
    e.inside = true;
    PointerTarget* target = hit.target;
    SafeCall(*hit.component, "OnPointerDown", [target, &e] { target->OnPointerDown(e); });
    return;
  }
  SetSelectedGameObject(nullptr);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screenPoint) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  Capture& c = it->second;
  Component* comp = c.component.get();
  if (!comp) {
    captures_.erase(it);
    return;
  }
  PointerEvent e = MakeEvent(pointerId, c, screenPoint);
  if (!c.dragging && glm::length(screenPoint - c.pressScreen) > dragThreshold) {
    c.dragging = true;
    if (!c.target->HandlesDrag()) {
      Component* handlerComp = nullptr;
      if (PointerTarget* handler = DragHandlerAbove(comp->gameObject().parent(), &handlerComp)) {
        // The drag belongs to the list around the control: the control gets no click.
        PointerTarget* old = c.target;
        SafeCall(*comp, "OnPointerCancel", [old, &e] { old->OnPointerCancel(e); });
        c.component = handlerComp;
        c.target = handler;
        comp = handlerComp;
        PointerEvent start = MakeEvent(pointerId, c, screenPoint);
        start.delta = start.position - c.pressPosition;
        SafeCall(*comp, "OnPointerDown", [handler, &start] { handler->OnPointerDown(start); });
        SafeCall(*comp, "OnPointerDrag", [handler, &start] { handler->OnPointerDrag(start); });
        c.lastPosition = start.position;
        return;
      }
    }
  }
  c.lastPosition = e.position;
  PointerTarget* target = c.target;
  SafeCall(*comp, "OnPointerDrag", [target, &e] { target->OnPointerDrag(e); });
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPoint) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  const Capture c = it->second;
  captures_.erase(it);
  Component* comp = c.component.get();
  if (!comp) return;
  PointerEvent e = MakeEvent(pointerId, c, screenPoint);
  PointerTarget* target = c.target;
  SafeCall(*comp, "OnPointerUp", [target, &e] { target->OnPointerUp(e); });
}

void EventSystem::CancelAllPointers() {
  std::map<int, Capture> taken;
  taken.swap(captures_);
  for (auto& [id, c] : taken) {
    Component* comp = c.component.get();
    if (!comp) continue;
    PointerEvent e = MakeEvent(id, c, c.pressScreen);
    e.inside = false;
    PointerTarget* target = c.target;
    SafeCall(*comp, "OnPointerCancel", [target, &e] { target->OnPointerCancel(e); });
  }
}

Component* EventSystem::PointerCapture(int pointerId) const {
  auto it = captures_.find(pointerId);
  return it == captures_.end() ? nullptr : it->second.component.get();
}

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
