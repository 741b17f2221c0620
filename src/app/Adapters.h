#pragma once
// The outside world as this build reaches it. The desktop build uses libcurl and the system
// browser; the browser build the page's fetch, new tabs, saves pushed to IndexedDB after each
// committed write, and the page's visibility as the window's focus.
namespace engine {
class Window;
}

namespace app {

// The HTTP client and the web-page opener (and in the browser the saves' sync).
void InstallAdapters();
// Called once the window is open (null: headless).
void WatchPage(engine::Window* window);

}  // namespace app
