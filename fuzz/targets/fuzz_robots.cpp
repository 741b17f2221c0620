// robots.json: five robots, from the file or the built-in garage, never fewer.
#include <cmath>
#include <cstdlib>

#include "ContentFuzz.h"
#include "scenes/menus/RobotContent.h"

// Aborts unless any input yields five robots, each with a name, a finite health and no negative
// price. Bytes that are not JSON reach ParseRobots as an empty object and must pass too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet =
      (engine::Log::SetMinimumLevel(engine::LogLevel::Error),
       engine::Log::SetSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const auto robots = game::ParseRobots(FuzzDocument(data, size), "robots.json");
  if (robots.size() != 5) std::abort();
  for (const auto& r : robots)
    if (r.price < 0 || !std::isfinite(r.health) || r.name.empty()) std::abort();
  return 0;
}
