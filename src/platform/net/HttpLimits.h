#pragma once
// The limits every GET of the game runs under, whichever client serves it.
#include <cstddef>

namespace engine {

struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  std::size_t maxBodyBytes = 64 * 1024;
  long maxRedirects = 5;
};

}  // namespace engine
