#pragma once
// Opens pages from the browser build: window.open in a new tab, the address passed as a string
// value (never pasted into script text), with the new page kept from reaching this one.
#include <string>

#include "platform/net/WebOpener.h"

namespace engine {

class BrowserWebOpener : public WebOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace engine
