// The game executable played from the outside: a level started with --level, driven by a
// --script file and watched through its --trace file, won and lost for each kind of level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Matched against the trace's raw text, so key order and the absence of spaces count.
const char* kComplete = "\"ev\":\"dialog\",\"name\":\"complete\"";
const char* kFail = "\"ev\":\"dialog\",\"name\":\"fail\"";

struct RunResult {
  // Holds what std::system returns, a wait status on Linux and not the plain exit code, so compare
  // it only with 0.
  int exitCode = -1;
  std::string trace;
};

class ScriptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("skyguard-run-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each run ends with its level's end (--levels 1), which is all a test reads.
  RunResult Play(int level, double seconds, const std::string& script) {
    // Two Play calls in one test share this folder, data included, so the second run starts with
    // whatever the first left in it.
    const fs::path scriptFile = dir_ / "script.jsonl", traceFile = dir_ / "trace.jsonl";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string("'") + SKYGUARD_BINARY + "' --headless --level " +
                                std::to_string(level) + " --seconds " + std::to_string(seconds) +
                                " --levels 1 --data-dir '" + (dir_ / "data").string() +
                                "' --script '" + scriptFile.string() + "' --trace '" +
                                traceFile.string() + "' > '" + (dir_ / "out.txt").string() +
                                "' 2>&1";
    RunResult r;
    // Blocks until the game has exited, so the trace is read only once it is finished. If there is
    // no trace file, r.trace stays empty.
    r.exitCode = std::system(command.c_str());
    std::stringstream s;
    s << std::ifstream(traceFile).rdbuf();
    r.trace = s.str();
    ExpectEndedWithTheLevel(r);
    return r;
  }
  // Nothing is traced after the frame the level's end dialog opened in.
  static void ExpectEndedWithTheLevel(const RunResult& r) {
    std::size_t end = r.trace.find(kComplete);
    if (end == std::string::npos) end = r.trace.find(kFail);
    // A run without an end dialog, such as a paused one or a refused script, passes here; the test
    // itself must check for the dialog it expects.
    if (end == std::string::npos) return;
    // Goes back from a position to the start of its entry and reads the number after the 5
    // characters of {"t":, so {"t":42.5,"ev":... gives 42.5.
    const auto time = [&](std::size_t at) {
      return std::stod(r.trace.substr(r.trace.rfind("{\"t\":", at) + 5));
    };
    const std::size_t last = r.trace.rfind("{\"t\":");
    // 0.02 s is just over one frame at 60 a second (0.0167 s), so entries of the dialog's own
    // frame pass.
    EXPECT_LE(time(last), time(end) + 0.02) << r.trace.substr(end);
  }
  static bool Has(const RunResult& r, const std::string& fragment) {
    return r.trace.find(fragment) != std::string::npos;
  }
  // The end time is excluded: from 15 to 55 every 11 gives presses at 15, 26, 37 and 48. The step
  // must be above zero or the loop never ends.
  static std::string Presses(const char* button, double from, double to, double every) {
    std::string out;
    for (double t = from; t < to; t += every)
      out += "{\"t\": " + std::to_string(t) + ", \"press\": \"" + button + "\"}\n";
    return out;
  }

  fs::path dir_;
};

// The objective dialog opens when the level's opening ends; OK is pressed just after.
std::string Ok(double t) {
  return "{\"t\": " + std::to_string(t) + ", \"press\": \"ObjectiveOkButton\"}\n";
}
TEST_F(ScriptedRunTest, ShootingLevelWonWithRocketsAndLostToTheClock) {
  const RunResult won = Play(1, 60, Ok(14.5) + Presses("RocketButton", 15, 55, 11));
  EXPECT_EQ(won.exitCode, 0);
  EXPECT_TRUE(Has(won, "\"name\":\"SetEnemiesToKill\",\"args\":[3]"));
  EXPECT_TRUE(Has(won, "\"ev\":\"timescale\",\"value\":0.3"));
  EXPECT_TRUE(Has(won, kComplete));
  EXPECT_TRUE(Has(won, "\"ev\":\"pref\",\"key\":\"coins\",\"value\":\"50\""));

  // Only the objective is confirmed, so the level runs out by itself; the 180 seconds must outlast
  // its clock or no fail dialog appears.
  const RunResult lost = Play(1, 180, Ok(14.5));
  EXPECT_TRUE(Has(lost, kFail));
  EXPECT_FALSE(Has(lost, kComplete));
}

TEST_F(ScriptedRunTest, FightingLevelWonWithPunchesAndLostStandingStill) {
  const RunResult won = Play(3, 70, Ok(13.5) + Presses("PunchButton", 14, 65, 0.25));
  EXPECT_TRUE(Has(won, kComplete));
  EXPECT_FALSE(Has(won, kFail));
  const RunResult lost = Play(3, 180, Ok(13.5));
  EXPECT_TRUE(Has(lost, kFail));
  EXPECT_FALSE(Has(lost, kComplete));
}

// The axis is set forward from 20 to 28.5 s, the pick-up is pressed half a second after it returns
// to 0, and walking resumes at 33 s, leaving 4 s for the lift.
TEST_F(ScriptedRunTest, RescueLevelWonByCarryingThePersonAndLostToTheClock) {
  // The kidnapping opening ends at 18.9 s; the victim lies straight ahead, the hospital beyond.
  const RunResult won = Play(2, 70,
                             Ok(19.5) +
                                 "{\"t\": 20, \"axis\": \"Vertical\", \"value\": 1}\n"
                                 "{\"t\": 28.5, \"axis\": \"Vertical\", \"value\": 0}\n"
                                 "{\"t\": 29, \"press\": \"PickUpButton\"}\n"
                                 "{\"t\": 33, \"axis\": \"Vertical\", \"value\": 1}\n");
  EXPECT_TRUE(Has(won, "\"class\":\"PickUpHandler\",\"name\":\"OnPickingPosition\""));
  EXPECT_TRUE(Has(won, "\"name\":\"HasPickedUpPerson\""));
  EXPECT_TRUE(Has(won, kComplete));
  const RunResult lost = Play(2, 160, Ok(19.5));
  EXPECT_TRUE(Has(lost, kFail));
}

// Found in review: a --seconds run paused with Escape never ended.
TEST_F(ScriptedRunTest, APausedRunStillEndsAfterItsSecondsInBoundedFrames) {
  const RunResult r = Play(1, 25, Ok(14.5) + "{\"t\": 16, \"key\": \"Escape\", \"down\": true}\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(Has(r, "\"ev\":\"dialog\",\"name\":\"pause\""));
  std::stringstream out;
  out << std::ifstream(dir_ / "out.txt").rdbuf();
  const auto at = out.str().find("stopped after ");
  ASSERT_NE(at, std::string::npos) << out.str();
  // Skips the 14 characters of "stopped after " to read the frame count. 25 seconds at 60 frames,
  // plus 2 spare, allow 1502.
  EXPECT_LE(std::stoll(out.str().substr(at + 14)), 25 * 60 + 2) << out.str();
}

TEST_F(ScriptedRunTest, BadScriptStopsWithTheLineThatIsWrong) {
  const RunResult r =
      Play(1, 5, "{\"t\": 1, \"press\": \"ObjectiveOkButton\"}\n{\"t\": \"soon\"}\n");
  EXPECT_NE(r.exitCode, 0);
  std::stringstream out;
  out << std::ifstream(dir_ / "out.txt").rdbuf();
  EXPECT_NE(out.str().find("script.jsonl:2:"), std::string::npos) << out.str();
}

}  // namespace
