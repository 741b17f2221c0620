#include <memory>

#include "app/Adapters.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Http.h"
#include "platform/net/WebPage.h"

namespace app {

void InstallAdapters() {
  engine::Http::SetClient(std::make_unique<engine::CurlHttpClient>());
  engine::WebPage::UseSystemBrowser();
}

// The window's own focus events say when the desktop puts the game in the background.
void WatchPage(engine::Window*) {}

}  // namespace app
