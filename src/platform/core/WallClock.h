#pragma once
// The calendar clock, as ticks (100 ns) since 0001-01-01 00:00:00 UTC, the unit saved dates are
// kept in. Game time (Time) never runs while the app is closed; this one does, and players can
// set it back. Tests replace it; it goes back to the system clock when the engine is reset.
#include <cstdint>
#include <functional>

#include "platform/core/EngineSystem.h"

namespace engine {

class WallClock : public EngineSystem {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // 1970-01-01 in ticks.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  static std::int64_t UtcTicks();
  // The local time zone's offset from UTC at that moment, in ticks.
  static std::int64_t LocalOffsetTicks(std::int64_t utcTicks);
  // Tests: a clock of their own (empty puts the system clock back).
  static void Set(std::function<std::int64_t()> utcTicks);

 private:
  std::function<std::int64_t()> override_;
};

}  // namespace engine
