#pragma once
// Turns SDL events into input: WASD -> "Horizontal"/"Vertical"; arrow keys and the mouse ->
// the look axes "Horizontal_Touch"/"Vertical_Touch"; Space -> "Jump"; letters, digits, Escape
// (and the device back key) -> keys; mouse and fingers -> pointer events for the UI; game
// controllers -> the same axes and buttons. Holds no device and needs no window, so it can be
// fed synthetic events.
#include <SDL.h>

#include <array>
#include <glm/vec2.hpp>
#include <map>
#include <string>

#include "platform/input/InputFrame.h"

namespace engine {

class SdlInputMapper {
 public:
  // Window size in pixels; finger positions arrive normalised and SDL's y runs downwards.
  void SetScreenSize(int width, int height);
  glm::vec2 screenSize() const { return screen_; }
  // Sticks inside this radius read as 0.
  void SetControllerDeadZone(float deadZone) { deadZone_ = deadZone; }
  // Arrow keys on the look axes read as this value.
  float arrowLookValue = 1.f;
  // Mouse movement in pixels per frame times this gives "Mouse X"/"Mouse Y".
  float mouseSensitivity = 0.1f;

  // True when the event was an input event.
  bool Handle(const SDL_Event& e);
  // The state since the previous call; edges and pointer events are then cleared.
  void Sample(InputFrame& frame);
  static Key MapKey(SDL_Keycode key);
  // The SDL key that maps to key (the first one, for keys two SDL keys share); SDLK_UNKNOWN
  // for a key no SDL key maps to.
  static SDL_Keycode KeycodeFor(Key key);

 private:
  void KeyEvent(SDL_Keycode key, bool down);
  void SetEdge(ButtonSample& s, bool held);
  void Finger(SDL_FingerID finger, float nx, float ny, float ndx, float ndy, PointerPhase phase);
  glm::vec2 FromSdl(int x, int y) const;
  float StickValue(Sint16 raw) const;
  float KeyAxis(Key negative, Key positive) const;
  // The d-pad and the left stick step the menus' focus: up, down, left, right.
  void StickNavigation();
  void UpdateNavButton(int i);

  InputFrame state_;
  glm::vec2 screen_{1280.f, 720.f};
  float deadZone_ = 0.2f;
  glm::vec2 mouseMotion_{0.f};
  std::map<SDL_FingerID, int> fingerIds_;         // SDL finger -> small pointer id
  std::map<int, float> controllerAxes_;           // SDL axis -> value, all controllers together
  std::map<std::string, int> controllerButtons_;  // held count per button name
  std::array<bool, 4> dpadHeld_{};
  std::array<bool, 4> stickHeld_{};
  bool controllerJump_ = false;
  bool keyboardJump_ = false;
  bool quit_ = false;
};

}  // namespace engine
