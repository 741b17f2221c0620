/*
 * Folds SDL events into one running input state and hands it out frame by frame. Handle routes an
 * event to keys, buttons, pointer events or controller axes, and Sample copies the gathered state,
 * derives the axes from it and then clears what belongs to a single frame. Held flags outlive a
 * Sample, while edges, pointer events, scroll and mouse motion do not, so an event shows up in the
 * first Sample after it. Pointer positions are converted with the screen size known when the event
 * arrives, so a resize has to be handled before the events that follow it.
 */
#include "platform/input/SdlInputMapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Input buttons the focus of the menus and dialogs listens to (the UI module's names).
constexpr const char* kNavButtons[4] = {"UiUp", "UiDown", "UiLeft", "UiRight"};
constexpr const char* kNavSubmit = "UiSubmit";

// The order up, down, left, right is shared with kNavButtons, dpadHeld_, stickHeld_ and the values
// in StickNavigation, so all of them must change together. -1 means the button is not on the
// d-pad.
int DpadIndex(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return 0;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return 2;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return 3;
    default:
      return -1;
  }
}

// Game-pad buttons beyond jump and back press the keys the desktop controls listen to.
Key ControllerButtonKey(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_X:
      return Key::C;  // fire (held)
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::F;  // fly
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::R;  // rocket
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::T;  // shield
    // D-pad up, left and right also move the menu focus, so one press sets both a key and a
    // navigation button. Down has no key here and only navigates.
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::U;  // pick up
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::B;  // weapon
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::N;  // punch
    default:
      return Key::None;
  }
}

}  // namespace

// A size with a zero or negative side is ignored and the last usable one stays in force.
void SdlInputMapper::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0)
    screen_ = glm::vec2(static_cast<float>(width), static_cast<float>(height));
}

Key SdlInputMapper::MapKey(SDL_Keycode key) {
  // The three range mappings work by offset, so Key must list its letters, digits and function
  // keys consecutively in SDL's order. SDLK_d, for example, is 3 past SDLK_a and gives the Key 3
  // past Key::A.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + static_cast<int>(key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the phone's back key
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    default:
      return Key::None;
  }
}

SDL_Keycode SdlInputMapper::KeycodeFor(Key key) {
  // Built once, on the first call, by running MapKey over a list of codes, so the two directions
  // cannot disagree about a listed code.
  static const std::map<Key, SDL_Keycode> reverse = [] {
    std::map<Key, SDL_Keycode> table;
    // A code added to MapKey's switch must be added here too if KeycodeFor is to find it.
    std::vector<SDL_Keycode> codes = {SDLK_SPACE,     SDLK_ESCAPE, SDLK_RETURN, SDLK_TAB,
                                      SDLK_BACKSPACE, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL,
                                      SDLK_RCTRL,     SDLK_LALT,   SDLK_RALT,   SDLK_UP,
                                      SDLK_DOWN,      SDLK_LEFT,   SDLK_RIGHT};
    for (SDL_Keycode c = SDLK_a; c <= SDLK_z; ++c) codes.push_back(c);
    for (SDL_Keycode c = SDLK_0; c <= SDLK_9; ++c) codes.push_back(c);
    for (SDL_Keycode c = SDLK_F1; c <= SDLK_F12; ++c) codes.push_back(c);
    // emplace keeps the first entry for a key, so the order of codes decides which SDL key wins
    // when two map to the same one.
    for (SDL_Keycode c : codes) table.emplace(MapKey(c), c);
    return table;
  }();
  auto it = reverse.find(key);
  return it == reverse.end() ? SDLK_UNKNOWN : it->second;
}

// Edges are set only on a change and stay set until Sample clears them. A tap that starts and ends
// between two samples therefore leaves down and up both true with held false, and is not lost.
void SdlInputMapper::SetEdge(ButtonSample& s, bool held) {
  if (held && !s.held) s.down = true;
  if (!held && s.held) s.up = true;
  s.held = held;
}

void SdlInputMapper::KeyEvent(SDL_Keycode sym, bool down) {
  const Key key = MapKey(sym);
  if (key == Key::None) return;
  SetEdge(state_.keys[static_cast<std::size_t>(key)], down);
  // Jump has two sources, each with its own flag. With Space and the pad's A both down, letting go
  // of Space leaves Jump held and gives no up edge.
  if (key == Key::Space) {
    keyboardJump_ = down;
    SetEdge(state_.buttons["Jump"], keyboardJump_ || controllerJump_);
  }
}

glm::vec2 SdlInputMapper::FromSdl(int x, int y) const {
  // On a screen 720 high, SDL's y of 20 becomes 700.
  return glm::vec2(static_cast<float>(x), screen_.y - static_cast<float>(y));
}

float SdlInputMapper::StickValue(Sint16 raw) const {
  // The raw range reaches -32768, which divides to slightly below -1, hence the clamp.
  const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
  const float a = std::fabs(v);
  if (a < deadZone_) return 0.f;
  // Rescales so the value rises from 0 at the edge of the dead zone instead of jumping. With a
  // dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A dead zone of 1 or more would
  // make the divisor zero or negative, so it yields 0.
  const float scaled = deadZone_ < 1.f ? (a - deadZone_) / (1.f - deadZone_) : 0.f;
  return std::copysign(std::min(scaled, 1.f), v);
}

// Holding both keys cancels out to 0.
float SdlInputMapper::KeyAxis(Key negative, Key positive) const {
  float v = 0.f;
  if (state_.keys[static_cast<std::size_t>(negative)].held) v -= 1.f;
  if (state_.keys[static_cast<std::size_t>(positive)].held) v += 1.f;
  return v;
}

void SdlInputMapper::Finger(SDL_FingerID finger, float nx, float ny, float ndx, float ndy,
                            PointerPhase phase) {
  auto it = fingerIds_.find(finger);
  if (it == fingerIds_.end()) {
    if (phase != PointerPhase::Down) return;  // a finger we never saw go down
    // The lowest free small id, so ids are stable per finger and reused once it lifts.
    auto used = [this](int candidate) {
      for (const auto& [f, id] : fingerIds_)
        if (id == candidate) return true;
      return false;
    };
    // If fingers 0 and 1 are down and 0 lifts, the next finger gets 0 again while the other keeps
    // 1.
    int id = 0;
    while (used(id)) ++id;
    it = fingerIds_.emplace(finger, id).first;
  }
  PointerEvent e;
  e.pointerId = it->second;
  e.phase = phase;
  e.position =
      glm::vec2(std::clamp(nx, 0.f, 1.f) * screen_.x, (1.f - std::clamp(ny, 0.f, 1.f)) * screen_.y);
  e.delta = glm::vec2(ndx * screen_.x, -ndy * screen_.y);
  state_.pointerEvents.push_back(e);
  // Must come last: the event above reads the id through this iterator, and erasing it frees the
  // id for the next finger.
  if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) fingerIds_.erase(it);
}

bool SdlInputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat counts as handled but changes nothing.
      if (!e.key.repeat) KeyEvent(e.key.keysym.sym, true);
      return true;
    case SDL_KEYUP:
      KeyEvent(e.key.keysym.sym, false);
      return true;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger already counted
      state_.mousePosition = FromSdl(e.motion.x, e.motion.y);
      // yrel is negated so that upward motion is positive, matching the flipped positions.
      const glm::vec2 delta(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
      mouseMotion_ += delta;
      // Motion always feeds the mouse axes, but the UI gets a Move only during a drag with the
      // left button.
      if (state_.mouseButtons[0].held)
        state_.pointerEvents.push_back(
            {PointerEvent::kMousePointerId, PointerPhase::Move, state_.mousePosition, delta});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int index = -1;
      if (e.button.button == SDL_BUTTON_LEFT) index = 0;
      if (e.button.button == SDL_BUTTON_RIGHT) index = 1;
      if (e.button.button == SDL_BUTTON_MIDDLE) index = 2;
      if (index < 0) return true;
      state_.mousePosition = FromSdl(e.button.x, e.button.y);
      ButtonSample& b = state_.mouseButtons[static_cast<std::size_t>(index)];
      // Compares with the old held flag, so it has to run before SetEdge updates it; afterwards
      // the two would be equal and no pointer event would be sent.
      if (index == 0 && down != b.held)
        state_.pointerEvents.push_back({PointerEvent::kMousePointerId,
                                        down ? PointerPhase::Down : PointerPhase::Up,
                                        state_.mousePosition, glm::vec2(0.f)});
      SetEdge(b, down);
      return true;
    }
    case SDL_MOUSEWHEEL:
      state_.mouseScroll += glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
      return true;
    case SDL_FINGERDOWN:
      Finger(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, 0.f, 0.f, PointerPhase::Down);
      return true;
    case SDL_FINGERMOTION:
      Finger(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, e.tfinger.dx, e.tfinger.dy,
             PointerPhase::Move);
      return true;
    case SDL_FINGERUP:
      Finger(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, 0.f, 0.f, PointerPhase::Up);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // The dead zone is applied on arrival, so changing it affects only later axis events.
      controllerAxes_[e.caxis.axis] = StickValue(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        StickNavigation();
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          controllerJump_ = down;
          SetEdge(state_.buttons["Jump"], keyboardJump_ || controllerJump_);
          SetEdge(state_.buttons[kNavSubmit], down);
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START: {
          int& held = controllerButtons_["back"];
          // B, Back and Start share one count, so Escape stays held until the last is released: B
          // down gives 1, Start down 2, B up 1. The floor at 0 absorbs a release whose press was
          // already cleared by a device removal.
          held = std::max(0, held + (down ? 1 : -1));
          const bool keyHeld = held > 0;
          SetEdge(state_.keys[static_cast<std::size_t>(Key::Escape)], keyHeld);
          break;
        }
        default:
          if (const int i = DpadIndex(e.cbutton.button); i >= 0) {
            dpadHeld_[static_cast<std::size_t>(i)] = down;
            UpdateNavButton(i);
          }
          // The pad's other buttons stand in for the desktop keys of the on-screen controls.
          if (const Key key = ControllerButtonKey(e.cbutton.button); key != Key::None)
            SetEdge(state_.keys[static_cast<std::size_t>(key)], down);
          break;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      controllerAxes_.clear();
      controllerButtons_.clear();
      dpadHeld_ = {};
      // With the axes and d-pad flags already cleared, this reads 0 everywhere and releases the
      // navigation buttons; called earlier it would keep them held.
      StickNavigation();
      if (controllerJump_) {
        controllerJump_ = false;
        SetEdge(state_.buttons["Jump"], keyboardJump_);
      }
      return true;
    case SDL_QUIT:
      quit_ = true;
      return false;  // the window loop wants it too
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        SetScreenSize(e.window.data1, e.window.data2);
      return false;
    default:
      return false;
  }
}

void SdlInputMapper::UpdateNavButton(int i) {
  const auto k = static_cast<std::size_t>(i);
  // Either source holds the button, so centring the stick does not release a direction still held
  // on the d-pad.
  SetEdge(state_.buttons[kNavButtons[k]], dpadHeld_[k] || stickHeld_[k]);
}

void SdlInputMapper::StickNavigation() {
  auto axis = [this](int a) {
    auto it = controllerAxes_.find(a);
    return it == controllerAxes_.end() ? 0.f : it->second;
  };
  // Pushed well over to count, let well back to release: a resting thumb does not flicker.
  const float x = axis(SDL_CONTROLLER_AXIS_LEFTX), y = -axis(SDL_CONTROLLER_AXIS_LEFTY);
  const float values[4] = {y, -y, -x, x};
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float v = values[k];
    // A direction can start only if its axis is at least as strong as the other one. At x 0.7 and
    // y 0.8 up starts and right does not.
    const float other = (i < 2) ? std::fabs(x) : std::fabs(y);
    if (!stickHeld_[k] && v > 0.6f && v >= other) stickHeld_[k] = true;
    // Between 0.35 and 0.6 the earlier state is kept: a push to 0.65 starts a direction, 0.5 holds
    // it and 0.3 ends it.
    if (stickHeld_[k] && v < 0.35f) stickHeld_[k] = false;
    UpdateNavButton(i);
  }
}

void SdlInputMapper::Sample(InputFrame& frame) {
  // The stronger source wins and a tie goes to the first, the keyboard. Adding them instead could
  // exceed the range of a single source.
  auto pick = [](float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; };
  auto axis = [this](int a) {
    auto it = controllerAxes_.find(a);
    return it == controllerAxes_.end() ? 0.f : it->second;
  };
  // Overwrites the whole frame, so the derived axes must be written after it. They go into the
  // frame only and are worked out afresh in the next call.
  frame = state_;
  frame.screenSize = screen_;
  frame.quitRequested = quit_;
  // Movement from WASD and the left stick goes to the on-screen stick, which passes it on as
  // "Horizontal"/"Vertical" only while it is shown and not stopped (pick-up mode, pause).
  frame.axes["StickHorizontal"] = pick(KeyAxis(Key::A, Key::D), axis(SDL_CONTROLLER_AXIS_LEFTX));
  // SDL's stick y grows downwards; pushing up means forward.
  frame.axes["StickVertical"] = pick(KeyAxis(Key::S, Key::W), -axis(SDL_CONTROLLER_AXIS_LEFTY));
  frame.axes["Horizontal_Touch"] = pick(KeyAxis(Key::LeftArrow, Key::RightArrow) * arrowLookValue,
                                        axis(SDL_CONTROLLER_AXIS_RIGHTX));
  frame.axes["Vertical_Touch"] = pick(KeyAxis(Key::DownArrow, Key::UpArrow) * arrowLookValue,
                                      -axis(SDL_CONTROLLER_AXIS_RIGHTY));
  frame.axes["Mouse X"] = mouseMotion_.x * mouseSensitivity;
  frame.axes["Mouse Y"] = mouseMotion_.y * mouseSensitivity;

  // Clears the edges only after the copy, leaving held alone so a key kept down still reads as
  // held next frame.
  for (auto& k : state_.keys) k.down = k.up = false;
  for (auto& [name, b] : state_.buttons) b.down = b.up = false;
  for (auto& m : state_.mouseButtons) m.down = m.up = false;
  state_.pointerEvents.clear();
  state_.mouseScroll = glm::vec2(0.f);
  mouseMotion_ = glm::vec2(0.f);
}

}  // namespace engine
