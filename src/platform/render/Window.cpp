/*
 * Opens an SDL window with an OpenGL context, trying two context profiles in turn, and translates
 * SDL events into the window's state and signals. PrepareDriver can load the GL library ahead of
 * Create, and ReleaseDriver gives that hold back. Events arrive through ProcessEvents or singly
 * through HandleEvent, which updates the state before signalling. Destruction runs in a fixed
 * order, because GL objects need their context and the context needs its window.
 */
#include "platform/render/Window.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessClock.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlContextChoice.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

void* GetProc(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Info(std::string("window: no display (") + SDL_GetError() + "), running headless");
    return nullptr;
  }
  // Token is private, so only the class can make a Window, yet the constructor is public as
  // make_unique requires.
  auto w = std::make_unique<Window>(Token{});
  Uint32 flags = kGlWindowFlags;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A window larger than the screen would be cut off (and its pictures drawn at a size nobody
  // sees): on a smaller screen the window takes the screen's size.
  int width = options.width, height = options.height;
  SDL_DisplayMode desktop;
  // Each axis is limited on its own: 1280x720 on a 1366x600 desktop becomes 1280x600. If the
  // desktop mode can't be read, the requested size stands.
  if (!options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 &&
      desktop.h > 0) {
    width = std::min(width, desktop.w);
    height = std::min(height, desktop.h);
  }
  std::string failures;
  const GlContextChoice order[2] = {kGlContextChoices[options.preferGles ? 1 : 0],
                                    kGlContextChoices[options.preferGles ? 0 : 1]};
  for (const GlContextChoice& c : order) {
    // A fallback loads the GL library afresh for its own profile, as without a prepared driver.
    if (&c != &order[0]) ReleaseDriver();
    // SDL picks the window's pixel format from these attributes, so they must be set before the
    // window exists. That is why each attempt makes a new window.
    SetGlContextAttributes(c);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
      failures += std::string(c.name) + ": " + SDL_GetError() + "; ";
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    // The order matters: the context must be current before the GL functions are looked up.
    if (w->context_ && SDL_GL_MakeCurrent(w->window_, w->context_) == 0 && gl::Load(&GetProc)) {
      w->gles_ = c.profile == SDL_GL_CONTEXT_PROFILE_ES;
      w->contextName_ = c.name;
      break;
    }
    // The error text is read before the clean-up calls, which could replace it.
    failures += std::string(c.name) + ": " + SDL_GetError() + "; ";
    if (w->context_) SDL_GL_DeleteContext(w->context_);
    // A null context_ is also how the code after the loop knows that no attempt succeeded.
    w->context_ = nullptr;
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    Log::Info("window: no usable OpenGL context (" + failures + "), running headless");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  w->driverVersion_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
  // The system may grant a different size from the one requested, so the real one is read back.
  SDL_GetWindowSize(w->window_, &w->width_, &w->height_);
  w->fullscreen_ = options.fullscreen;
  // The swap interval belongs to the current context, which the loop has left current.
  w->SetVsync(options.vsync);
  Log::Info("window: " + w->contextName_ + " (" + w->driverVersion_ + "), " +
            std::to_string(w->drawableWidth()) + "x" + std::to_string(w->drawableHeight()));
  return w;
}

namespace {
// True while PrepareDriver holds the video subsystem and the GL library; a repeated call then
// returns without taking a second hold.
bool driverPrepared = false;
}

void Window::PrepareDriver() {
  if (driverPrepared || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
  // Loading the library makes SDL open a hidden context to read the driver's extensions.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    // Nothing stays held after a failed load, so ReleaseDriver has nothing to undo.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  driverPrepared = true;
}

void Window::ReleaseDriver() {
  if (!driverPrepared) return;
  driverPrepared = false;
  // SDL counts users of the library and the subsystem, so an open window keeps its own hold. The
  // library goes first because unloading it needs the video driver.
  SDL_GL_UnloadLibrary();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::~Window() {
  // A sound device put off until a later frame is not wanted once the window is gone.
  Audio::CancelPendingDevice();
  // GL objects must go while their context still exists.
  if (auto* r = Engine::Get().FindSystem<Renderer>()) r->DetachWindow(*this);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ProcessEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Every event reaches onEvent at the end, even one for another window: the ID check only leaves
// the switch. Listeners there see the state already updated.
void Window::HandleEvent(const SDL_Event& e) {
  const Uint32 id = SDL_GetWindowID(window_);
  switch (e.type) {
    case SDL_QUIT:
      // Closing is only recorded and signalled; the window stays open until its owner destroys it.
      closeRequested_ = true;
      onCloseRequested.Invoke();
      break;
    // Going to the background brings both events, and SetFocused drops the second.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetFocused(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetFocused(true);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != id) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetFocused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocused(true);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          width_ = e.window.data1;
          height_ = e.window.data2;
          onResized.Invoke(width_, height_);
          break;
        // SDL also sends SDL_QUIT when the last window closes, so onCloseRequested can fire twice
        // for one click.
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          onCloseRequested.Invoke();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      // Without the repeat check, holding F11 would keep flipping the mode.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
      break;
    default:
      break;
  }
  onEvent.Invoke(e);
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(window_);
  // Zero stands for no swap yet, so later swaps leave the first time alone.
  if (firstSwapMs_ == 0.0) firstSwapMs_ = ProcessClock::MsSinceStart();
}

void Window::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::SetFullscreen(bool on) {
  // On failure the recorded mode and size stay as they were and no signal is sent.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("window: fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  SDL_GetWindowSize(window_, &width_, &height_);
  onResized.Invoke(width_, height_);
}

void Window::SetVsync(bool on) { SetGlSwapInterval(on); }

void Window::SetFocused(bool focused) {
  if (focused == focused_) return;
  // Stored before signalling, so a listener asking focused() gets the new state. It starts out
  // true, so a first focus gain is silent.
  focused_ = focused;
  if (focused)
    onFocusGained.Invoke();
  else
    onFocusLost.Invoke();
}

}  // namespace engine
