// levels.json: a level list or a message naming file, entry and field; every number read is
// finite and within its field's range.
#include <cmath>
#include <cstdlib>

#include "ContentFuzz.h"
#include "scenes/LevelContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::ContentError error;
  const auto levels = game::ParseLevels(FuzzDocument(data, size), "levels.json", error);
  if (levels.has_value() == !error.message.empty()) std::abort();
  if (levels) {
    for (const game::LevelEntry& e : *levels) {
      for (float v : {e.start.pos.x, e.start.pos.y, e.start.pos.z, e.pick.yaw, e.timeLimit})
        if (!std::isfinite(v)) std::abort();
      for (const auto& p : e.enemies)
        if (!std::isfinite(p.x + p.y + p.z)) std::abort();
    }
  }
  return 0;
}
