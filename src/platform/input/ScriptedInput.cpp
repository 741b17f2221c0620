/*
 * Builds input frames from calls made in code. Mouse, touch, button and axis calls change state_
 * at once, while keys that have an SDL keycode go through keyboard_ as synthetic events. Sample
 * first runs the scheduled actions that are due, so their changes land in the same frame, then
 * copies state_ out, merges in what the key mapper produced and clears the edges. Held buttons,
 * axes and positions carry over to later samples.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

ScriptedInput::ScriptedInput() = default;

// Records an edge only when the state changes, so pressing a held button again gives no second
// down. Flags stay set until Sample clears them: a tap leaves held false with both down and up
// true.
void ScriptedInput::Edge(ButtonSample& s, bool held) {
  if (held && !s.held) s.down = true;
  if (!held && s.held) s.up = true;
  s.held = held;
}

void ScriptedInput::SetAxis(const std::string& name, float value) { state_.axes[name] = value; }
void ScriptedInput::ClearAxis(const std::string& name) { state_.axes.erase(name); }

void ScriptedInput::KeyEvent(Key key, bool down) {
  const SDL_Keycode code = SdlInputMapper::KeycodeFor(key);
  // A key without an SDL keycode can't travel as an event, so it is set directly in state_ and
  // Sample merges it with the mapped keys.
  if (code == SDLK_UNKNOWN) {
    Edge(state_.keys[static_cast<std::size_t>(key)], down);
    return;
  }
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = code;
  keyboard_.Handle(event);
}

void ScriptedInput::PressKey(Key key) { KeyEvent(key, true); }
void ScriptedInput::ReleaseKey(Key key) { KeyEvent(key, false); }
void ScriptedInput::TapKey(Key key) {
  PressKey(key);
  ReleaseKey(key);
}

void ScriptedInput::PressButton(const std::string& name) { Edge(state_.buttons[name], true); }
void ScriptedInput::ReleaseButton(const std::string& name) { Edge(state_.buttons[name], false); }
void ScriptedInput::TapButton(const std::string& name) {
  PressButton(name);
  ReleaseButton(name);
}

void ScriptedInput::MoveMouse(const glm::vec2& position) {
  const glm::vec2 delta = position - state_.mousePosition;
  state_.mousePosition = position;
  // The position is updated on any move, but a pointer event is sent only while the left button is
  // held, so plain hovering reaches no router.
  if (state_.mouseButtons[0].held)
    state_.pointerEvents.push_back(
        {PointerEvent::kMousePointerId, PointerPhase::Move, position, delta});
}

void ScriptedInput::MouseDown(int button, const glm::vec2& position) {
  if (button < 0 || button > 2) return;
  state_.mousePosition = position;
  Edge(state_.mouseButtons[static_cast<std::size_t>(button)], true);
  if (button == 0)
    state_.pointerEvents.push_back(
        {PointerEvent::kMousePointerId, PointerPhase::Down, position, glm::vec2(0.f)});
}

void ScriptedInput::MouseUp(int button) {
  if (button < 0 || button > 2) return;
  // Tested before Edge clears held; the other way round, no Up event would ever be sent. A release
  // without a press sends nothing.
  if (button == 0 && state_.mouseButtons[0].held)
    state_.pointerEvents.push_back(
        {PointerEvent::kMousePointerId, PointerPhase::Up, state_.mousePosition, glm::vec2(0.f)});
  Edge(state_.mouseButtons[static_cast<std::size_t>(button)], false);
}

void ScriptedInput::TouchDown(int fingerId, const glm::vec2& position) {
  // Negative ids are refused because -1 marks the mouse, and a finger that is already down can't
  // go down again.
  if (fingerId < 0 || fingers_.count(fingerId)) return;
  fingers_[fingerId] = position;
  state_.pointerEvents.push_back({fingerId, PointerPhase::Down, position, glm::vec2(0.f)});
}

void ScriptedInput::TouchMove(int fingerId, const glm::vec2& position) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) return;
  // Measured from the finger's last position before that is overwritten: going from (10,10) to
  // (14,9) gives (4,-1).
  const glm::vec2 delta = position - it->second;
  it->second = position;
  state_.pointerEvents.push_back({fingerId, PointerPhase::Move, position, delta});
}

void ScriptedInput::TouchUp(int fingerId) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) return;
  // The lift carries no position of its own, so the last known one is sent, read before the entry
  // is erased.
  state_.pointerEvents.push_back({fingerId, PointerPhase::Up, it->second, glm::vec2(0.f)});
  fingers_.erase(it);
}

void ScriptedInput::TouchCancel(int fingerId) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) return;
  state_.pointerEvents.push_back({fingerId, PointerPhase::Cancel, it->second, glm::vec2(0.f)});
  fingers_.erase(it);
}

void ScriptedInput::At(double unscaledTime, std::function<void(ScriptedInput&)> action) {
  if (!action) return;
  // Kept in time order as it grows: a script arrives sorted, so this is an append; anything
  // else goes after the actions already due at the same time.
  Timed timed{unscaledTime, seq_++, std::move(action)};
  if (timed_.empty() || timed_.back().time <= unscaledTime) {
    timed_.push_back(std::move(timed));
    return;
  }
  // Finds the first action strictly later than the new one: with times 1, 2, 3, a new 2 goes just
  // before the 3, behind the existing 2.
  auto at = std::upper_bound(timed_.begin(), timed_.end(), unscaledTime,
                             [](double t, const Timed& other) { return t < other.time; });
  timed_.insert(at, std::move(timed));
}

void ScriptedInput::Sample(InputFrame& frame) {
  // Run what is due; an action may schedule more.
  const double now = Time::unscaledTime();
  // The small margin absorbs rounding, as when 0.1 + 0.2 comes out slightly above 0.3. The front
  // is tested afresh on each pass, so an action scheduled for now runs in this sample; one that
  // reschedules itself must pick a later time or the loop won't end.
  while (!timed_.empty() && timed_.front().time <= now + 1e-9) {
    // Moved out and popped before the call, because the action may call At, and inserting into the
    // deque would invalidate a reference to its front.
    auto action = std::move(timed_.front().action);
    timed_.pop_front();
    action(*this);
  }

  // The mapper fills a separate frame, since copying state_ into the output would overwrite its
  // results.
  InputFrame keys;
  keyboard_.Sample(keys);
  frame = state_;
  auto merge = [](ButtonSample& into, const ButtonSample& from) {
    into.held = into.held || from.held;
    into.down = into.down || from.down;
    into.up = into.up || from.up;
  };
  for (std::size_t k = 0; k < frame.keys.size(); ++k) merge(frame.keys[k], keys.keys[k]);
  for (const auto& [name, sample] : keys.buttons) merge(frame.buttons[name], sample);
  // emplace leaves an existing entry alone, so a scripted axis set to 0 still blocks the keys'
  // value until ClearAxis removes it.
  for (const auto& [name, value] : keys.axes) frame.axes.emplace(name, value);
  frame.screenSize = screenSize_;
  frame.quitRequested = quit_;
  for (auto& k : state_.keys) k.down = k.up = false;
  for (auto& [name, b] : state_.buttons) b.down = b.up = false;
  for (auto& m : state_.mouseButtons) m.down = m.up = false;
  state_.pointerEvents.clear();
  state_.mouseScroll = glm::vec2(0.f);
}

}  // namespace engine
