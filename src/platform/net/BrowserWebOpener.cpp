#include "platform/net/BrowserWebOpener.h"

#include <emscripten.h>

namespace engine {

bool BrowserWebOpener::Open(const std::string& url) {
  // A pop-up blocker returns null: a page not handed over. ("noopener" as a feature would make
  // every call return null, so the link back is cut by hand.)
  return EM_ASM_INT(
             {
               const w = window.open(UTF8ToString($0), "_blank");
               if (w) w.opener = null;
               return w ? 1 : 0;
             },
             url.c_str()) != 0;
}

}  // namespace engine
