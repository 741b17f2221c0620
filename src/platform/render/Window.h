#pragma once
// The game's window and its OpenGL context, over SDL2. It is resizable and high-DPI aware, F11
// toggles fullscreen, and losing focus or going to the background is reported once per change
// so the app can pause and mute. Create returns null (after one log line) when there is no
// display or no usable GL context, and the app then runs headless.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/Signal.h"

namespace engine {

struct WindowOptions {
  std::string title = "Skyguard";
  int width = 1280;  // logical size (points); the drawable may be larger on high-DPI screens
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // for tests that only need the framebuffer
  // Try the ES 3.0 profile before desktop 3.3 core (to check the phone path on a desktop).
  bool preferGles = false;
};

class Window {
 public:
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  // The slow half of a window's start without a window: connects to the display and loads the
  // OpenGL driver (which compiles its own code on first load), so other start-up work can run
  // beside it. Nothing is shown. Each call is undone by one ReleaseDriver, which leaves a window
  // made meanwhile untouched; without a display both do nothing and Create says why.
  static void PrepareDriver();
  static void ReleaseDriver();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains SDL's event queue: handles resizing, focus, background, F11 and the close request
  // itself, and passes every event on to onEvent (the input backend listens there), so nothing
  // else needs to poll SDL.
  void ProcessEvents();
  // The same for one event, for a loop that pumps SDL itself (SdlInput with SetPumpEvents).
  void HandleEvent(const SDL_Event& e);
  void SwapBuffers();
  // Milliseconds from process start (ProcessClock) to the first swap; 0 before it.
  double firstSwapMs() const { return firstSwapMs_; }
  void MakeCurrent();

  // Logical size, in the units of mouse and touch positions.
  int width() const { return width_; }
  int height() const { return height_; }
  // Framebuffer size in pixels.
  int drawableWidth() const;
  int drawableHeight() const;

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool focused() const { return focused_; }
  bool closeRequested() const { return closeRequested_; }
  void SetVsync(bool on);

  // "OpenGL 3.3 core" or "OpenGL ES 3.0", and the driver's own version string.
  bool isGles() const { return gles_; }
  const std::string& contextName() const { return contextName_; }
  const std::string& driverVersion() const { return driverVersion_; }
  SDL_Window* sdlWindow() const { return window_; }

  Signal<> onFocusLost;    // focus lost, minimised or sent to the background
  Signal<> onFocusGained;  // back again
  Signal<> onCloseRequested;
  Signal<int, int> onResized;  // new logical size
  Signal<const SDL_Event&> onEvent;

  // For tests: what a focus change from the system would do.
  void SimulateFocus(bool focused) { SetFocused(focused); }

 private:
  struct Token {};

 public:
  explicit Window(Token) {}

 private:
  void SetFocused(bool focused);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool focused_ = true;
  bool closeRequested_ = false;
  bool gles_ = false;
  double firstSwapMs_ = 0.0;
  std::string contextName_, driverVersion_;
};

}  // namespace engine
