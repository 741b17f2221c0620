#pragma once
// The two stored forms of the daily-reward clock, as plain functions over text so they can be
// fuzzed. Both are what earlier versions of the game wrote, and must read back exactly:
//
// - "sysString": a moment as a signed 64-bit integer in decimal. The low 62 bits are ticks
//   (100 ns since 0001-01-01); the top bit marks a local time, whose ticks are held as UTC.
//   Bit 62 alone marks a UTC time; neither bit, a wall-clock time of no stated zone (read as
//   local). Moments are worked with as UTC ticks here.
// - "differnce": a time span as [-][d.]hh:mm:ss[.fffffff], e.g. 1.02:03:04.5000000.
//
// Readers return nullopt for anything else (never throw); the caller logs once and treats the
// key as absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::dailyreward {

// The packed local form of a UTC moment.
std::int64_t PackLocal(std::int64_t utcTicks);
// Back to UTC ticks; localOffsetTicks is the zone offset used for a time of no stated zone.
std::optional<std::int64_t> UnpackToUtc(std::int64_t packed, std::int64_t localOffsetTicks);

std::string WriteMoment(std::int64_t utcTicks);
std::optional<std::int64_t> ReadMoment(std::string_view text, std::int64_t localOffsetTicks);

// 9999-12-31 23:59:59.9999999, the last moment the form can hold; no two moments are further
// apart than this many ticks.
inline constexpr std::int64_t kLastMomentTicks = 3'155'378'975'999'999'999ll;

std::string WriteSpan(std::int64_t ticks);
std::optional<std::int64_t> ReadSpan(std::string_view text);

// The span's day component, truncated toward zero (-1.5 days has -1 whole days).
std::int64_t WholeDays(std::int64_t ticks);

}  // namespace game::dailyreward
