/*
 * Turns one backend sample per frame into the state that queries read. BeginFrame takes the
 * sample, folds its edges into the pending sets, applies held on-screen buttons, updates touches
 * and then routes pointer events. Outside a fixed step, queries report the frame's own edges;
 * inside one, they report the pending edges, which build up over frames until FixedStep clears
 * them. On-screen controls write into the same frame and pending sets between samples.
 */
#include "platform/input/InputSystem.h"

#include <cmath>

#include "platform/core/Time.h"

namespace engine {

namespace {
// Only ever turns flags on, so an edge from an earlier frame survives later samples that have
// none.
void Note(const ButtonSample& s, bool& down, bool& up) {
  down = down || s.down;
  up = up || s.up;
}
}  // namespace

void InputSystem::BeginFrame() {
  // Cleared ahead of routing, so a delta that a pointer handler adds during the Route calls below
  // counts for this frame.
  axisDeltas_.clear();
  frame_ = InputFrame{};
  if (backend_) backend_->Sample(frame_);

  for (int k = 0; k < kKeyCount; ++k) {
    auto& p = pendingKeys_[static_cast<std::size_t>(k)];
    Note(frame_.keys[static_cast<std::size_t>(k)], p.down, p.up);
  }
  for (std::size_t b = 0; b < frame_.mouseButtons.size(); ++b)
    Note(frame_.mouseButtons[b], pendingMouse_[b].down, pendingMouse_[b].up);
  for (const auto& [name, s] : frame_.buttons) {
    auto& p = pendingButtons_[name];
    Note(s, p.down, p.up);
  }
  // On-screen buttons keep holding across samples.
  for (const auto& [name, held] : virtualButtons_)
    if (held) frame_.buttons[name].held = true;

  // Touches are updated before routing, so a handler that queries them sees this frame's list and
  // not the last one's.
  UpdateTouches();
  if (router_)
    for (const PointerEvent& e : frame_.pointerEvents) router_->Route(e);
}

void InputSystem::FixedStep(float) {
  // Every edge has now been seen by one fixed step.
  pendingKeys_.fill(Pending{});
  pendingMouse_.fill(Pending{});
  pendingButtons_.clear();
}

void InputSystem::UpdateTouches() {
  std::vector<Touch> kept;
  for (Touch t : touches_) {
    // An ended or cancelled touch stays listed for the one frame that reports it and is dropped
    // here at the next.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.f);
    kept.push_back(t);
  }
  touches_ = std::move(kept);
  for (const PointerEvent& e : frame_.pointerEvents) {
    if (e.pointerId < 0) continue;  // the mouse is not a touch
    Touch* t = nullptr;
    for (Touch& x : touches_)
      if (x.fingerId == e.pointerId) t = &x;
    if (!t) {
      // A Move, Up or Cancel for a finger that isn't tracked is ignored; only Down starts a touch.
      if (e.phase != PointerPhase::Down) continue;
      touches_.push_back(Touch{e.pointerId, e.position, glm::vec2(0.f), TouchPhase::Began});
      continue;
    }
    // Several events in one sample add up: moves of (3,0) and (2,1) give a delta of (5,1), while
    // the position is that of the last event.
    t->deltaPosition += e.delta;
    t->position = e.position;
    switch (e.phase) {
      case PointerPhase::Down:
        t->phase = TouchPhase::Began;
        break;
      case PointerPhase::Move:
        // A finger that lands and moves within one sample still reads as Began, so its start isn't
        // hidden. An Up does override it: a tap within one sample shows only as Ended.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
      case PointerPhase::Up:
        t->phase = TouchPhase::Ended;
        break;
      case PointerPhase::Cancel:
        t->phase = TouchPhase::Canceled;
        break;
    }
  }
}

float InputSystem::Axis(std::string_view name) const {
  float best = 0.f;
  auto consider = [&best](float v) {
    // Non-finite values are skipped. The comparison is strict, so a tie keeps the earlier source:
    // a backend value of 0.5 beats a virtual -0.5, but a virtual -0.8 beats both.
    if (std::isfinite(v) && std::fabs(v) > std::fabs(best)) best = v;
  };
  if (auto it = frame_.axes.find(std::string(name)); it != frame_.axes.end()) consider(it->second);
  if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) consider(it->second);
  if (auto it = axisDeltas_.find(name); it != axisDeltas_.end()) consider(it->second);
  return best;
}

// Held always comes from the frame; only the edges switch source. If a press is sampled in a frame
// with no fixed step, the next frame has down false, but its first fixed step still gets down from
// the pending flag.
ButtonSample InputSystem::Resolve(const ButtonSample& s, const Pending& p) const {
  if (!Time::inFixedStep()) return s;
  return ButtonSample{s.held, p.down, p.up};
}

ButtonSample InputSystem::Key(int key) const {
  // Slot 0 is rejected along with out-of-range values, so it never reads as pressed.
  if (key <= 0 || key >= kKeyCount) return {};
  return Resolve(frame_.keys[static_cast<std::size_t>(key)],
                 pendingKeys_[static_cast<std::size_t>(key)]);
}

ButtonSample InputSystem::Button(std::string_view name) const {
  auto it = frame_.buttons.find(std::string(name));
  const ButtonSample s = it == frame_.buttons.end() ? ButtonSample{} : it->second;
  auto p = pendingButtons_.find(name);
  return Resolve(s, p == pendingButtons_.end() ? Pending{} : p->second);
}

ButtonSample InputSystem::MouseButton(int button) const {
  if (button < 0 || button >= static_cast<int>(frame_.mouseButtons.size())) return {};
  return Resolve(frame_.mouseButtons[static_cast<std::size_t>(button)],
                 pendingMouse_[static_cast<std::size_t>(button)]);
}

void InputSystem::SetVirtualButton(const std::string& name, bool held) {
  bool& was = virtualButtons_[name];
  // Repeating the current state adds no edge. A name seen for the first time starts as false, so
  // releasing a button that was never pressed does nothing either.
  if (was == held) return;
  was = held;
  // The edge shows for the rest of this frame and in the next fixed step.
  ButtonSample& b = frame_.buttons[name];
  // The frame's copy of the edge is wiped by the next BeginFrame; this one lasts until FixedStep.
  // A press and release in the same frame leave held false with both down and up set.
  Pending& p = pendingButtons_[name];
  if (held) {
    b.held = true;
    b.down = true;
    p.down = true;
  } else {
    b.held = false;
    b.up = true;
    p.up = true;
  }
}

}  // namespace engine
