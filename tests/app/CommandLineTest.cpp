/*
 * Feeds argument lists to app::ParseCommandLine and checks the two things it hands back: an error
 * text that is empty on success, and the options filled from the arguments. The accepting test
 * passes one long command line and compares the stored values, while the refusing test runs a
 * table of faulty lines and asks for a non-empty error from each. Both go through the same small
 * helper. The last test checks app::DefaultDataDir instead, which depends on environment variables
 * rather than arguments.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Takes the vector by value because it changes it: the caller's list holds the options alone, and
// the program name is added to this local one.
app::ParseResult Parse(std::vector<const char*> args) {
  // Slot 0 of argv is the program name by convention, so without this the first option under test
  // would sit in its place. Parse({"--window"}) thus reaches the parser with argc 2.
  args.insert(args.begin(), "skyguard");
  return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
  auto r = Parse({"--headless",
                  "--seconds",
                  "12.5",
                  "--data-dir",
                  "/tmp/x",
                  "--seed",
                  "7",
                  "--level",
                  "3",
                  "--robot",
                  "2",
                  "--script",
                  "s.jsonl",
                  "--trace",
                  "t.jsonl",
                  "--bench-frames",
                  "600",
                  "--bench-after",
                  "14",
                  "--no-shadows",
                  "--bench-pace",
                  "25",
                  "--autoplay-read",
                  "30",
                  "--levels",
                  "1",
                  "--window",
                  "640x360"});
  // Stops the test on a refused line, since seconds, level and benchFrames are dereferenced below
  // and must hold a value by then. The error text is printed as the reason.
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 12.5);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(*r.options.level, 3);
  EXPECT_EQ(r.options.robot, 2);
  EXPECT_EQ(r.options.scriptFile, "s.jsonl");
  EXPECT_EQ(r.options.traceFile, "t.jsonl");
  EXPECT_EQ(*r.options.benchFrames, 600);
  EXPECT_DOUBLE_EQ(r.options.benchAfter, 14.0);
  // The switch is a negative one: giving --no-shadows stores false in shadows.
  EXPECT_FALSE(r.options.shadows);
  EXPECT_DOUBLE_EQ(r.options.benchPaceMs, 25.0);
  EXPECT_DOUBLE_EQ(r.options.autoplayRead, 30.0);
  EXPECT_EQ(r.options.levels, 1);
  // One argument fills two fields: 640x360 is split at the lower-case x into width 640 and height
  // 360.
  EXPECT_EQ(r.options.windowWidth, 640);
  EXPECT_EQ(r.options.windowHeight, 360);
}

TEST(CommandLineTest, RefusesBadValuesWithAReason) {
  // Each row is a whole command line with one fault. Several values are ones the C library's
  // number parsing would take: strtod reads 0x10 as 16, skips the blank in " 5" and accepts inf
  // and nan, so a parser resting on it alone would fail here. 1e400 is beyond the largest double,
  // about 1.8e308.
  const std::vector<std::vector<const char*>> bad = {{"--seconds"},
                                                     {"--seconds", "-1"},
                                                     {"--seconds", "abc"},
                                                     {"--seconds", "nan"},
                                                     {"--seed", "1x"},
                                                     {"--robot", "5"},
                                                     {"--level", "-2"},
                                                     {"--bogus"},
                                                     {"--bench-after", "-1"},
                                                     {"--bench-after", "nan"},
                                                     {"--bench-pace", "-1"},
                                                     {"--bench-pace", "5000"},
                                                     {"--autoplay-read", "-1"},
                                                     {"--autoplay-read", "1e9"},
                                                     {"--autoplay-read"},
                                                     {"--levels", "0"},
                                                     // Decimal only, and a value that is there.
                                                     {"--seconds", "0x10"},
                                                     {"--seconds", "1e400"},
                                                     {"--seconds", "inf"},
                                                     {"--seconds", " 5"},
                                                     {"--seed", "0x10"},
                                                     {"--level", "+3"},
                                                     {"--script", ""},
                                                     {"--trace", ""},
                                                     {"--data-dir", ""},
                                                     {"--window"},
                                                     {"--window", "640"},
                                                     {"--window", "640x"},
                                                     {"--window", "x360"},
                                                     {"--window", "640X360"},
                                                     {"--window", "640x360x2"},
                                                     {"--window", "-640x360"},
                                                     {"--window", "0x0"},
                                                     {"--window", "99999x360"},
                                                     {"--window", "640x 360"}};
  // EXPECT lets the loop go on after a failure, so one run shows all wrongly accepted rows. The
  // message names the option but not its value.
  for (const auto& args : bad) EXPECT_FALSE(Parse(args).error.empty()) << args[0];
}

TEST(CommandLineTest, DataDirFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(app::DefaultDataDir(), "/data/skyguard");
  // XDG_DATA_HOME wins while it is set, so it must go before the HOME fallback can be seen.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(app::DefaultDataDir(), "/home/p/.local/share/skyguard");
}

}  // namespace
