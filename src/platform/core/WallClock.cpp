/*
 * Turns the system clock, or a replacement held by the engine's WallClock instance, into calendar
 * ticks, and asks the platform for the local zone's offset.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <ctime>

#include "platform/core/Engine.h"

namespace engine {

std::int64_t WallClock::UtcTicks() {
  WallClock& clock = Engine::Get().System<WallClock>();
  if (clock.override_) return clock.override_();
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks +
         std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
             since)
             .count();
}

std::int64_t WallClock::LocalOffsetTicks(std::int64_t utcTicks) {
  // Whole seconds are enough here: 15,000,000 ticks past the Unix epoch become second 1. An offset
  // of 3,600 seconds comes back as 36,000,000,000 ticks.
  const std::time_t seconds =
      static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

void WallClock::Set(std::function<std::int64_t()> utcTicks) {
  Engine::Get().System<WallClock>().override_ = std::move(utcTicks);
}

}  // namespace engine
