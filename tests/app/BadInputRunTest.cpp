// The executable against input a player or a broken install can give it: every bad file or
// value ends the run with a message naming it and an exit code that says it failed, and nothing
// crashes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct BadRun {
  const char* name;
  // Changes the copied content folder; returns extra arguments for the run.
  std::function<std::string(const fs::path& content, const fs::path& dir)> prepare;
  int exitCode;
  const char* message;
  friend void PrintTo(const BadRun& run, std::ostream* os) { *os << run.name; }
};

class BadInputRunTest : public ::testing::TestWithParam<BadRun> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("skyguard-bad-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(SKYGUARD_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  static inline int counter_ = 0;
};

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  std::string s = text.str();
  const auto at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << s;
}

TEST_P(BadInputRunTest, EndsWithItsExitCodeAndAMessageNamingTheInput) {
  const std::string extra = GetParam().prepare(dir_ / "content", dir_);
  const fs::path out = dir_ / "out.txt";
  const std::string command = "SKYGUARD_CONTENT_DIR='" + (dir_ / "content").string() + "' '" +
                              SKYGUARD_BINARY + "' --headless --level 0 --seconds 5 --data-dir '" +
                              (dir_ / "data").string() + "' " + extra + " > '" + out.string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal: " << status;
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode) << text.str();
  EXPECT_NE(text.str().find(GetParam().message), std::string::npos) << text.str();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputRunTest,
    ::testing::Values(
        BadRun{"LevelsFileIsAFolder",
               [](const fs::path& content, const fs::path&) {
                 fs::remove(content / "levels.json");
                 fs::create_directory(content / "levels.json");
                 return std::string();
               },
               3, "levels.json is not a regular file"},
        BadRun{"NumberTooBigForAFloat",
               [](const fs::path& content, const fs::path&) {
                 Replace(content / "levels.json", "\"pos\": [",
                         "\"pos\": [1e39, 0, 0], \"was\": [");
                 return std::string();
               },
               3, "got 1e+39"},
        BadRun{"TutorialFadeThatNeverEnds",
               [](const fs::path& content, const fs::path&) {
                 Replace(content / "levels.json", "\"fadeAmount\": 0.1", "\"fadeAmount\": 1e-9");
                 return std::string();
               },
               3, "levels.json: levels[0].opening.fadeAmount: 1e-09 makes the fade take"},
        // Level 7's worker lying in the face of the building he was pushed from.
        BadRun{"PickUpInsideABuilding",
               [](const fs::path& content, const fs::path&) {
                 Replace(content / "levels.json", "\"pick\": {\"pos\": [0, 0.1, -8]",
                         "\"pick\": {\"pos\": [0, 0.1, 7]");
                 return std::string();
               },
               3, "levels.json: levels[7].pick.pos: lies inside a building, got [0,0.1,7]"},
        // Lanes spread so wide that the outer one puts a truck's side over the kerb.
        BadRun{"CarRouteOffTheRoad",
               [](const fs::path& content, const fs::path&) {
                 Replace(content / "city.json", "\"laneOffset\": 2", "\"laneOffset\": 2.5");
                 return std::string();
               },
               3, "city.json: traffic.routes[1]: leaves the road at"},
        BadRun{"ScriptWithoutEnd",
               [](const fs::path&, const fs::path&) { return std::string("--script /dev/zero"); },
               2, "/dev/zero: is not a regular file"},
        BadRun{"EmptyScriptName",
               [](const fs::path&, const fs::path&) { return std::string("--script ''"); }, 2,
               "--script needs a value"},
        BadRun{"TraceOnAFullDevice",
               [](const fs::path&, const fs::path&) { return std::string("--trace /dev/full"); }, 2,
               "/dev/full' is not a regular file"},
        BadRun{"HexSeconds",
               [](const fs::path&, const fs::path&) { return std::string("--seconds 0x10"); }, 2,
               "--seconds needs a number"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

}  // namespace
