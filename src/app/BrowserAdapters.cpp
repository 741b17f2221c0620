#include <emscripten.h>

#include <memory>

#include "app/Adapters.h"
#include "platform/core/Log.h"
#include "platform/net/BrowserWebOpener.h"
#include "platform/net/FetchHttpClient.h"
#include "platform/net/Http.h"
#include "platform/net/WebPage.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/Window.h"

namespace {
engine::Window* watched = nullptr;
}

// Called by the page (web/pre.js) on visibilitychange and pagehide. A hidden page gets no
// animation frames, so this cannot wait for the window's next events: the level pauses and
// the daily-reward clock is written down here and now.
extern "C" EMSCRIPTEN_KEEPALIVE void skyguard_page_visible(int visible) {
  if (watched) watched->SimulateFocus(visible != 0);
}

namespace app {

void InstallAdapters() {
  engine::Http::SetClient(std::make_unique<engine::FetchHttpClient>());
  engine::WebPage::SetOpener(std::make_unique<engine::BrowserWebOpener>());
  engine::Log::Info("web pages open in a new browser tab");
  // The saves live in the page's memory until pushed to IndexedDB: after every committed write,
  // so a closed tab loses nothing the game had saved.
  engine::SqlitePreferenceStore::SetAfterCommit([] { EM_ASM({ Module.skyguardSaveFiles(); }); });
}

void WatchPage(engine::Window* window) { watched = window; }

}  // namespace app
