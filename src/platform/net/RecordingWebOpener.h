#pragma once
// Test opener: remembers every page it was asked to open.
#include <string>
#include <vector>

#include "platform/net/WebOpener.h"

namespace engine {

class RecordingWebOpener : public WebOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace engine
