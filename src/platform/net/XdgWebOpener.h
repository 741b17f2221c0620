#pragma once
// Opens pages in the desktop's browser: xdg-open started with posix_spawn and an argument
// vector (never a shell), so no character of the address is ever interpreted.
#include <string>
#include <vector>

#include "platform/net/WebOpener.h"

namespace engine {

class XdgWebOpener : public WebOpener {
 public:
  explicit XdgWebOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Open(const std::string& url) override;
  // The argument vector Open spawns, for checking.
  std::vector<std::string> Arguments(const std::string& url) const { return {program_, url}; }

 private:
  std::string program_;
};

}  // namespace engine
