#pragma once
// Headless opener: there is no browser to show a page in, so it only says which page it would
// have opened.
#include <string>

#include "platform/core/Log.h"
#include "platform/net/WebOpener.h"

namespace engine {

class LoggingWebOpener : public WebOpener {
 public:
  bool Open(const std::string& url) override {
    Log::Info("web page (headless, not opened): " + url);
    return true;
  }
};

}  // namespace engine
