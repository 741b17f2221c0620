#pragma once
// The game's view of input: named axes, buttons, keys, mouse and touches, sampled once at the
// start of each frame. "Pressed this frame" holds for the whole frame; inside FixedUpdate a
// press or release is seen by the first fixed step after it (and only that one), so a tap is
// never lost on a frame without a fixed step nor seen twice on a frame with two.
//
// Axes: "Horizontal", "Vertical" (movement), "Horizontal_Touch", "Vertical_Touch" (look),
// "Mouse X", "Mouse Y". A backend value and the on-screen controls' values are combined by
// taking the one of largest magnitude. Buttons: "Jump". The back key is Key::Escape.
//
// Everything lives in the InputSystem, so an engine reset starts from a clean slate; with no
// backend installed, only the on-screen controls produce input.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputBackend.h"
#include "platform/input/Key.h"
#include "platform/input/PointerRouter.h"
#include "platform/input/Touch.h"

namespace engine {

class ScriptedInput;

class Input {
 public:
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static glm::vec2 mouseScrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch when out of range
  static std::vector<Touch> touches();

  static glm::vec2 screenSize();
  static bool quitRequested();  // the window was asked to close

  // On-screen controls. A virtual axis holds its value until changed or cleared; an axis delta
  // adds to this frame's value and is gone at the next frame (drag pads).
  static void SetVirtualAxis(const std::string& name, float value);
  static void ClearVirtualAxis(const std::string& name);
  static void AddAxisDelta(const std::string& name, float delta);
  static void SetVirtualButton(const std::string& name, bool held);

  // Set-up.
  static void SetBackend(std::unique_ptr<InputBackend> backend);
  // Installs a fresh scripted backend and returns it (tests, headless runs).
  static ScriptedInput& UseScripted();
  // Non-owning; the router clears itself with ClearPointerRouter(this) before it goes away.
  static void SetPointerRouter(PointerRouter* router);
  static void ClearPointerRouter(PointerRouter* router);
};

}  // namespace engine
