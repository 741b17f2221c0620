/*
 * Converts moments and spans between tick counts and the two saved texts. WriteMoment goes through
 * PackLocal to a flagged integer and ReadMoment comes back through UnpackToUtc, while WriteSpan
 * and ReadSpan split and rebuild days, hours, minutes, seconds and fraction. The span reader
 * consumes its text from the front with Digits and Take, so the order of those calls is the
 * grammar. No state is kept between calls.
 */
#include "menus/DailyRewardForms.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/core/WallClock.h"

namespace game::dailyreward {

namespace {

using engine::WallClock;

constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kFlags = kLocalFlag | kUtcFlag;
// 2^62, one past the largest value the 62 tick bits can hold; adding it to a small negative tick
// count puts that count at the top of the field.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
constexpr std::int64_t kTicksPerMinute = 60 * WallClock::kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
// The most whole days a signed 64-bit span of ticks can hold.
constexpr std::int64_t kMaxSpanDays =
    std::numeric_limits<std::int64_t>::max() / engine::WallClock::kTicksPerDay;

bool InRange(std::int64_t ticks) { return ticks >= 0 && ticks <= kLastMomentTicks; }

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Leading decimal digits of s (at least one, at most maxDigits) into out.
bool Digits(std::string_view& s, std::int64_t& out, std::size_t maxDigits) {
  // Looks one digit past the limit, so that an overlong run is refused instead of being split:
  // with maxDigits 2, 123 fails and s stays unmoved.
  std::size_t n = 0;
  while (n < s.size() && n < maxDigits + 1 && s[n] >= '0' && s[n] <= '9') ++n;
  if (n == 0 || n > maxDigits) return false;
  out = 0;
  for (std::size_t i = 0; i < n; ++i) out = out * 10 + (s[i] - '0');
  s.remove_prefix(n);
  return true;
}

bool Take(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

std::int64_t PackLocal(std::int64_t utcTicks) {
  // A local moment so early that it is before 0001-01-01 in UTC wraps into the top of the tick
  // range, as the form has always done.
  std::int64_t ticks = utcTicks < 0 ? utcTicks + kTicksCeiling : utcTicks;
  // Setting the top bit makes the result negative as a signed number, so tick 0 is saved as
  // -9223372036854775808.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalFlag);
}

std::optional<std::int64_t> UnpackToUtc(std::int64_t packed, std::int64_t localOffsetTicks) {
  const auto bits = static_cast<std::uint64_t>(packed);
  std::int64_t ticks = static_cast<std::int64_t>(bits & ~kFlags);
  // Tested first, so a value with both top bits set counts as local.
  if (bits & kLocalFlag) {
    if (ticks > kTicksCeiling - WallClock::kTicksPerDay) ticks -= kTicksCeiling;
    return InRange(ticks) ? std::optional(ticks) : std::nullopt;  // held as UTC already
  }
  if (bits & kUtcFlag) return InRange(ticks) ? std::optional(ticks) : std::nullopt;
  if (!InRange(ticks)) return std::nullopt;
  // The range was checked on the wall-clock ticks, before the shift; with an offset of two hours,
  // 12:00 becomes 10:00 UTC.
  return ticks - localOffsetTicks;
}

std::string WriteMoment(std::int64_t utcTicks) { return std::to_string(PackLocal(utcTicks)); }

std::optional<std::int64_t> ReadMoment(std::string_view text, std::int64_t localOffsetTicks) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') return std::nullopt;
  std::int64_t packed = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, packed);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return UnpackToUtc(packed, localOffsetTicks);
}

// For minus 36 hours the magnitude splits into 1 day and 12 hours, giving -1.12:00:00; zero days
// and a zero fraction are left out.
std::string WriteSpan(std::int64_t ticks) {
  const bool negative = ticks < 0;
  // Magnitude in unsigned arithmetic, so the most negative span has one too.
  const std::uint64_t t =
      negative ? 0ull - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const std::uint64_t days = t / WallClock::kTicksPerDay;
  const std::uint64_t rest = t % WallClock::kTicksPerDay;
  const unsigned hours = static_cast<unsigned>(rest / kTicksPerHour);
  const unsigned minutes = static_cast<unsigned>(rest % kTicksPerHour / kTicksPerMinute);
  const unsigned seconds =
      static_cast<unsigned>(rest % kTicksPerMinute / WallClock::kTicksPerSecond);
  const unsigned fraction = static_cast<unsigned>(rest % WallClock::kTicksPerSecond);
  char buffer[64];
  int n = 0;
  if (negative) buffer[n++] = '-';
  if (days) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", (unsigned long long)days);
  n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
  if (fraction) std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
  return buffer;
}

std::optional<std::int64_t> ReadSpan(std::string_view text) {
  std::string_view s = Trim(text);
  const bool negative = Take(s, '-');
  std::int64_t first = 0;
  // Whether this number is days or hours shows only in what follows: 7 is seven days, 1.02:03
  // starts with one day, 02:03 with two hours.
  if (!Digits(s, first, 8)) return std::nullopt;
  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (s.empty()) {
    days = first;  // a plain number is whole days
  } else {
    if (Take(s, '.')) {
      days = first;
      if (!Digits(s, hours, 2)) return std::nullopt;
    } else {
      hours = first;
    }
    if (!Take(s, ':') || !Digits(s, minutes, 2)) return std::nullopt;
    if (Take(s, ':')) {
      if (!Digits(s, seconds, 2)) return std::nullopt;
      if (Take(s, '.')) {
        const std::size_t before = s.size();
        if (!Digits(s, fraction, 7)) return std::nullopt;
        // Scales a short fraction to ticks: .5 reads as 5, then six multiplications make 5000000,
        // half a second.
        for (std::size_t d = before - s.size(); d < 7; ++d) fraction *= 10;
      }
    }
    if (!s.empty() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  }
  // Keeps the day product within a signed 64-bit value, so adding less than a day more cannot wrap
  // the unsigned sum.
  if (days > kMaxSpanDays) return std::nullopt;
  // Summed unsigned, then held to what a signed span can carry.
  const std::uint64_t ticks =
      static_cast<std::uint64_t>(days) * WallClock::kTicksPerDay +
      static_cast<std::uint64_t>(hours * kTicksPerHour + minutes * kTicksPerMinute +
                                 seconds * WallClock::kTicksPerSecond + fraction);
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  if (ticks > limit) return std::nullopt;
  // Two's complement conversion (defined since C++20), so the most negative span reads too.
  return static_cast<std::int64_t>(negative ? 0ull - ticks : ticks);
}

// Integer division drops the remainder, so 23:59:59 gives 0 and DailyRewardManager::Awake first
// sees a day reached at a full 24 hours.
std::int64_t WholeDays(std::int64_t ticks) { return ticks / engine::WallClock::kTicksPerDay; }

}  // namespace game::dailyreward
