// The stored forms of the daily-reward clock, against values earlier versions wrote.
#include <gtest/gtest.h>

#include "menus/DailyRewardForms.h"
#include "platform/core/WallClock.h"

namespace {

namespace dr = game::dailyreward;
using engine::WallClock;

// The span cases below show the unit: seven decimals of a second make one tick, so an hour is
// 36,000,000,000 ticks.
constexpr std::int64_t kHour = 3600 * WallClock::kTicksPerSecond;
// 2020-01-01 00:00:00 UTC.
constexpr std::int64_t kNewYear2020 = 637'134'336'000'000'000;

// Setting the top bit makes the signed number negative: 637134336000000000 - 2^63 =
// -8586237700854775808. The ticks beneath it are already UTC, so the 5-hour offset passed to
// ReadMoment changes nothing, and surrounding white space is ignored.
TEST(DailyRewardMoment, LocalFormKeepsUtcTicksUnderTheTopBit) {
  // The same moment as the local form has always been written: ticks | 0x8000000000000000.
  EXPECT_EQ(dr::WriteMoment(kNewYear2020), "-8586237700854775808");
  EXPECT_EQ(dr::ReadMoment("-8586237700854775808", 5 * kHour), kNewYear2020);
  EXPECT_EQ(dr::ReadMoment(" -8586237700854775808\n", 0), kNewYear2020);
}

// Bit 62 marks a UTC value, whose offset is ignored as well. With neither bit set the offset is
// subtracted: a reading of 02:00 in a zone two hours ahead is midnight UTC.
TEST(DailyRewardMoment, UtcAndZonelessFormsReadToo) {
  const std::int64_t utcForm = kNewYear2020 | 0x4000'0000'0000'0000ll;
  EXPECT_EQ(dr::ReadMoment(std::to_string(utcForm), 3 * kHour), kNewYear2020);
  // No zone stated: a wall-clock reading in the local zone.
  EXPECT_EQ(dr::ReadMoment(std::to_string(kNewYear2020 + 2 * kHour), 2 * kHour), kNewYear2020);
}

// The largest value is the last tick of the year 9999. It lies below 2^62, so the ticks never
// collide with the two flag bits.
TEST(DailyRewardMoment, RoundTripsAcrossTheRange) {
  for (std::int64_t t :
       {std::int64_t{0}, kNewYear2020, kNewYear2020 + 1, std::int64_t{3'155'378'975'999'999'999}})
    EXPECT_EQ(dr::ReadMoment(dr::WriteMoment(t), 0), t) << t;
}

// Absent is not the same as zero, which is a valid moment. 9223372036854775807 fits in 64 bits,
// but without its flag bit it still leaves 4611686018427387903 ticks, beyond the year 9999.
TEST(DailyRewardMoment, GarbageReadsAsAbsent) {
  for (const char* text : {"", " ", "abc", "12abc", "0.5", "+5", "1e9", "--5",
                           "99999999999999999999", "9223372036854775807", "0x10", "5 5"})
    EXPECT_FALSE(dr::ReadMoment(text, 0)) << '"' << text << '"';
}

struct SpanCase {
  const char* text;
  std::int64_t ticks;
};

class DailyRewardSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(DailyRewardSpan, WritesTheStandardFormAndReadsItBack) {
  EXPECT_EQ(dr::WriteSpan(GetParam().ticks), GetParam().text);
  EXPECT_EQ(dr::ReadSpan(GetParam().text), GetParam().ticks);
}

// Days and fraction are left out when they are zero, and a fraction is written with seven digits.
// The lowest value needs care because its magnitude does not fit in a positive 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Forms, DailyRewardSpan,
    ::testing::Values(SpanCase{"00:00:00", 0},
                      SpanCase{"1.02:03:04.5000000", 24 * kHour + 2 * kHour +
                                                         3 * 60 * WallClock::kTicksPerSecond +
                                                         45 * WallClock::kTicksPerSecond / 10},
                      SpanCase{"23:59:00", 24 * kHour - 60 * WallClock::kTicksPerSecond},
                      SpanCase{"-02:00:00", -2 * kHour}, SpanCase{"3.00:00:00", 72 * kHour},
                      SpanCase{"00:00:00.0000001", 1},
                      SpanCase{"-10675199.02:48:05.4775808", INT64_MIN},
                      SpanCase{"10675199.02:48:05.4775807", INT64_MAX}));

// A lone number means days, and two fields mean hours and minutes, so 01:30 is 90 minutes. A short
// fraction is padded on the right: .5 is half a second, not five ticks.
TEST(DailyRewardSpanText, ShorterFormsReadLikeTheirLongOnes) {
  EXPECT_EQ(dr::ReadSpan("2"), 48 * kHour);  // whole days
  EXPECT_EQ(dr::ReadSpan("01:30"), 90 * 60 * WallClock::kTicksPerSecond);
  EXPECT_EQ(dr::ReadSpan(" 1.00:00:01.5 "), 24 * kHour + 15 * WallClock::kTicksPerSecond / 10);
}

// Hours stop at 23, minutes and seconds at 59, and a fraction has one to seven digits. 10675200
// days is well formed but overflows 64-bit ticks.
TEST(DailyRewardSpanText, GarbageReadsAsAbsent) {
  for (const char* text : {"",
                           "-",
                           "abc",
                           "1.2.3",
                           "24:00:00",
                           "00:60:00",
                           "00:00:60",
                           "1:2:3:4",
                           "--01:00:00",
                           "01:00:00x",
                           "10675200.00:00:00",
                           "99999999.00:00:00",
                           "1e5",
                           "00:00:00.12345678",
                           "00:00:00.",
                           "1.",
                           ".5",
                           "01:",
                           "+01:00:00",
                           "1 2"})
    EXPECT_FALSE(dr::ReadSpan(text)) << '"' << text << '"';
}

// Rounding down would turn -36 hours into -2 days and -2 hours into -1; truncation gives -1 and 0.
TEST(DailyRewardSpanText, WholeDaysTruncateTowardZero) {
  EXPECT_EQ(dr::WholeDays(24 * kHour - 1), 0);
  EXPECT_EQ(dr::WholeDays(24 * kHour + 60 * WallClock::kTicksPerSecond), 1);
  EXPECT_EQ(dr::WholeDays(-36 * kHour), -1);
  EXPECT_EQ(dr::WholeDays(-2 * kHour), 0);
}

}  // namespace
