// The executable's autopilot plays each level from its start, headless, through the real
// controls; one test case per level so they run side by side. Each run ends with the level's
// end (--levels 1): only that level is judged, and time past it was time spent on
// levels nobody looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// "level 4 (rescue): won at 72.1 s game time, coins 50", any level.
const std::regex& LevelEndLine() {
  static const std::regex line("level [0-9]+ \\([a-z]+\\): ");
  return line;
}

// Both texts are read into memory, so the run's folder can be deleted before any check looks at
// them. The out text holds standard output and standard error together.
struct PilotRun {
  std::string out, trace;
};

// read: seconds the autopilot reads each dialog before answering it (--autoplay-read).
PilotRun Autopilot(int level, int seconds, int read = 0) {
  // Slow and plain runs of one level may run side by side.
  const fs::path dir = fs::temp_directory_path() /
                       ("skyguard-autopilot-" + std::to_string(::getpid()) + "-" +
                        std::to_string(level) + "-read" + std::to_string(read));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string command = std::string("'") + SKYGUARD_BINARY + "' --headless --level " +
                              std::to_string(level) + " --seconds " + std::to_string(seconds) +
                              " --levels 1" +
                              (read > 0 ? " --autoplay-read " + std::to_string(read) : "") +
                              " --data-dir '" + (dir / "data").string() + "' --trace '" +
                              (dir / "trace.jsonl").string() + "' > '" +
                              (dir / "out.txt").string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  PilotRun r;
  std::stringstream out, trace;
  out << std::ifstream(dir / "out.txt").rdbuf();
  trace << std::ifstream(dir / "trace.jsonl").rdbuf();
  r.out = out.str();
  r.trace = trace.str();
  fs::remove_all(dir);
  // The run ended with the first level's end: one progress line of a level's end, no other.
  EXPECT_EQ(std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), LevelEndLine()),
                          std::sregex_iterator()),
            1)
      << r.out;
  return r;
}

// The progress line of the level: "level 4 (rescue): won at 72.1 s game time, coins 50".
std::string LevelLine(const PilotRun& r, int level) {
  std::smatch m;
  // The space after the number keeps level 1 from matching "level 10 (", and the last part stops
  // at the line break.
  const std::regex line("level " + std::to_string(level) + " \\([a-z]+\\): [^\\n]*");
  // Without a match the empty string makes the callers' searches fail, and they then print the
  // whole output.
  return std::regex_search(r.out, m, line) ? m.str() : "";
}

// Game time of the first trace line holding fragment, or -1.
double TraceTime(const PilotRun& r, const std::string& fragment) {
  std::istringstream in(r.trace);
  for (std::string l; std::getline(in, l);)
    if (l.find(fragment) != std::string::npos) return std::stod(l.substr(5));
  return -1;
}

void ExpectWon(const PilotRun& r, int level) {
  const std::string line = LevelLine(r, level);
  ASSERT_NE(line.find(": won at"), std::string::npos) << r.out;
  const bool tutorial = level == 0;
  const std::size_t won =
      r.trace.find(tutorial ? "\"name\":\"tutorialEnd\"" : "\"name\":\"complete\"");
  ASSERT_NE(won, std::string::npos);
  EXPECT_NE(r.trace.find("\"key\":\"coins\",\"value\":\"50\""), std::string::npos);
  if (tutorial) {
    EXPECT_NE(r.trace.find("\"key\":\"LevelsUnlocked\",\"value\":\"1\""), std::string::npos);
  }
  // Only this level is judged: after its win the autopilot plays on through the next levels,
  // and a battle level always ends with the robot destroyed sooner or later.
  EXPECT_EQ(r.trace.substr(0, won).find("\"name\":\"fail\""), std::string::npos) << line;
}

void ExpectThreeWaves(const PilotRun& r, int level) {
  std::smatch m;
  const std::string line = LevelLine(r, level);
  ASSERT_TRUE(std::regex_search(line, m, std::regex("waves ([0-9]+)"))) << r.out;
  EXPECT_GE(std::stoi(m[1].str()), 3) << line;
}

bool BattleLevel(int level) { return level == 11 || level >= 17; }

class AutopilotWins : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotWins, InsideTheLimitWithTheRewardDialog) {
  const int level = GetParam();
  ExpectWon(Autopilot(level, 240), level);
}

// Levels 11, 17, 18 and 19 are left out here because AutopilotBattles judges them by waves
// cleared, not by a win.
INSTANTIATE_TEST_SUITE_P(Levels, AutopilotWins,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class AutopilotBattles : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotBattles, ClearAtLeastThreeWaves) {
  const int level = GetParam();
  ExpectThreeWaves(Autopilot(level, 240), level);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotBattles, ::testing::Values(11, 17, 18, 19),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A player who reads every dialog for half a minute still wins, or clears three waves: one
// level of each kind (tutorial, shooting, fighting, rescue, dual, battle).
class AutopilotReadsSlowly : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotReadsSlowly, AndStillWins) {
  const int level = GetParam();
  const PilotRun r = Autopilot(level, 300, 30);
  if (BattleLevel(level))
    ExpectThreeWaves(r, level);
  else
    ExpectWon(r, level);
  if (level == 0) return;  // the tutorial opens with no objective
  const double shown = TraceTime(r, "\"ev\":\"dialog\",\"name\":\"objective\"");
  const double read = TraceTime(r, "\"class\":\"ObjectiveDialogueHandler\",\"name\":\"ShowControls\"");
  ASSERT_GT(shown, 0);
  EXPECT_GE(read - shown, 29.9) << "the objective was not read for 30 s";
}

// Level 13 too: read slowly, its third kill comes as a truck waits across the robot's way to the
// pick-up, which one step aside does not clear.
INSTANTIATE_TEST_SUITE_P(Levels, AutopilotReadsSlowly, ::testing::Values(0, 1, 3, 4, 8, 13, 17),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
