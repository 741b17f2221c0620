#pragma once
// Opening a page in the system browser. Only http and https addresses without control
// characters pass; anything else is refused with one log line and reaches no opener. Until
// app/ installs an opener, pages are only logged (headless).
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/WebOpener.h"

namespace engine {

class WebPage {
 public:
  WebPage() = delete;
  static bool Open(const std::string& url);
  static bool IsAllowedUrl(std::string_view url);

  // Null puts back the logging opener. Returns the installed one.
  static WebOpener& SetOpener(std::unique_ptr<WebOpener> opener);
  static WebOpener& Opener();
  // The system browser when a display is there (DISPLAY or WAYLAND_DISPLAY), else the logging
  // opener, with one line saying which.
  static void UseSystemBrowser();
};

}  // namespace engine
