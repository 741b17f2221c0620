// The executable against input a player or a broken install can give it: every bad file or
// value ends the run with a message naming it and an exit code that says it failed, and nothing
// crashes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One row of the table below: how to spoil the input, and what the run must then answer.
struct BadRun {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Changes the copied content folder; returns extra arguments for the run.
  std::function<std::string(const fs::path& content, const fs::path& dir)> prepare;
  // In the table 3 goes with bad content, 2 with a bad command-line value and 4 with a trace that
  // could not be written in full. Only 3 brings the extra checks on the log.
  int exitCode;
  // Looked for as a plain piece of the output, so it need not be the whole line.
  const char* message;
  // GoogleTest finds this by argument lookup; without it a failure would print the struct as raw
  // bytes.
  friend void PrintTo(const BadRun& run, std::ostream* os) { *os << run.name; }
};

// Gives each case its own folder with a full copy of the content, which the case may damage freely
// while the source content stays as it is.
class BadInputRunTest : public ::testing::TestWithParam<BadRun> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the counter separates
    // cases within one process.
    dir_ = fs::temp_directory_path() /
           ("skyguard-bad-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    // Process ids are reused, so a folder left by a run that was killed may already have this
    // name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(SKYGUARD_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  // Static because GoogleTest builds a new fixture object for each case; an ordinary member would
  // start at 0 every time.
  static inline int counter_ = 0;
};

// Changes the first match only. Text that is no longer in the file fails the case, so an edit to
// the content cannot quietly turn it into a run on good input. The assertion leaves this function
// alone; the caller carries on.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::stringstream text;
  // The unnamed stream closes the file at the end of this statement, before it is opened again for
  // writing.
  text << std::ifstream(file).rdbuf();
  std::string s = text.str();
  const auto at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << s;
}

void Write(const fs::path& file, const std::string& text) {
  fs::remove_all(file);
  std::ofstream(file, std::ios::trunc) << text;
}

// 200 KB of brackets never closed: a file that once overflowed the stack of every reader.
std::string DeepNesting() { return std::string(200000, '['); }

// A reader already on the pipe when the game opens it, which takes the first bytes and goes.
void ReaderThatQuits(const fs::path& fifo) {
  // Opening a pipe for reading normally waits for a writer; O_NONBLOCK makes it return at once. It
  // is done before the fork, so the read end is certainly open when this function returns and the
  // game starts.
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  // Both forks inherit the read end. The parent closes its copy and the child exits, so the
  // grandchild's is the last one: when it goes, the pipe has no reader and the game's next write
  // fails.
  const pid_t child = ::fork();
  if (child == 0) {
    // The grandchild reads; the child goes at once, so nothing is left for this test to reap.
    if (::fork() == 0) {
      // Until the game opens its end a read finds nothing; the first bytes are all it takes.
      char buffer[256];
      // The read gives 0 while no writer is there and -1 while one is there but has sent nothing,
      // so both mean wait. At 1 ms a try, 20000 tries end the wait after 20 seconds or somewhat
      // more if the game never writes.
      for (int tries = 0; tries < 20000 && ::read(fd, buffer, sizeof buffer) <= 0; ++tries)
        ::usleep(1000);
    }
    ::_exit(0);
  }
  ::close(fd);
  ::waitpid(child, nullptr, 0);
}

TEST_P(BadInputRunTest, EndsWithItsExitCodeAndAMessageNamingTheInput) {
  // Has to come before the command is built: it spoils the copy the run will load and supplies the
  // arguments that go into the command.
  const std::string extra = GetParam().prepare(dir_ / "content", dir_);
  const fs::path out = dir_ / "out.txt";
  // A run that hangs is a failure too, not a stalled suite.
  const std::string command = "SKYGUARD_CONTENT_DIR='" + (dir_ / "content").string() + "' timeout -k 5 60 '" +
                              SKYGUARD_BINARY + "' --headless --level 0 --seconds 5 --data-dir '" +
                              (dir_ / "data").string() + "' " + extra + " > '" + out.string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  // system() returns a wait status, and WEXITSTATUS has a meaning only once WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal: " << status;
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  // A run stopped by timeout gives 124, or 137 if it had to be killed, which no row expects, so a
  // hang fails here.
  EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode) << text.str();
  EXPECT_NE(text.str().find(GetParam().message), std::string::npos) << text.str();
  if (GetParam().exitCode == 3) {
    // Found at start, before any scene, and said in one line: the first and only one logged.
    std::istringstream lines(text.str());
    std::string line, logged;
    int count = 0;
    while (std::getline(lines, line)) {
      EXPECT_EQ(line.find("] scene "), std::string::npos) << text.str();
      // rfind with position 0 matches only at the start of the line, so the same words further
      // along do not count.
      if (line.rfind("[error]", 0) == 0 || line.rfind("[warning]", 0) == 0) {
        // Counts every such line but keeps the first, which is compared with the message below.
        if (count++ == 0) logged = line;
      }
    }
    EXPECT_EQ(count, 1) << text.str();
    // The earlier search would also accept the message on an ordinary line; this one wants it in
    // the logged error or warning.
    EXPECT_NE(logged.find(GetParam().message), std::string::npos) << text.str();
  }
}

// Each row's function gets the copied content and the case's folder. Rows about content edit the
// copy and return no arguments; the others leave it alone and return a command-line option. The
// searched texts are copied from the content files, so a change of spacing or value there needs
// the same change here.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputRunTest,
    ::testing::Values(
        BadRun{"LevelsFileIsAFolder",
               [](const fs::path& content, const fs::path&) {
                 // The file must go first, as a folder cannot be made under a name already in use.
                 fs::remove(content / "levels.json");
                 fs::create_directory(content / "levels.json");
                 return std::string();
               },
               3, "levels.json is not a regular file"},
        BadRun{"NumberTooBigForAFloat",
               [](const fs::path& content, const fs::path&) {
                 // 1e39 fits a double but is above the largest float, about 3.4e38. The old
                 // numbers move under "was", which keeps the brackets balanced and the JSON
                 // readable.
                 Replace(content / "levels.json", "\"pos\": [",
                         "\"pos\": [1e39, 0, 0], \"was\": [");
                 return std::string();
               },
               3, "got 1e+39"},
        BadRun{"TutorialFadeThatNeverEnds",
               [](const fs::path& content, const fs::path&) {
                 // The message prints the number in its own form, 1e-09, not as the file spells
                 // it.
                 Replace(content / "levels.json", "\"fadeAmount\": 0.1", "\"fadeAmount\": 1e-9");
                 return std::string();
               },
               3, "levels.json: levels[0].opening.fadeAmount: 1e-09 makes the fade take"},
        // Level 7's worker lying in the face of the building he was pushed from.
        BadRun{"PickUpInsideABuilding",
               [](const fs::path& content, const fs::path&) {
                 // The first match must be the one in level 7, since the message names levels[7].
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
        BadRun{"LevelsNestedDeep",
               [](const fs::path& content, const fs::path&) {
                 // The text is also broken JSON, since nothing is closed. Expecting the depth
                 // message means the reader has to stop at the limit, not at the end of the text.
                 Write(content / "levels.json", DeepNesting());
                 return std::string();
               },
               3, "levels.json nests deeper than 64 levels"},
        BadRun{"CityNestedDeep",
               [](const fs::path& content, const fs::path&) {
                 Write(content / "city.json", DeepNesting());
                 return std::string();
               },
               3, "city.json nests deeper than 64 levels"},
        BadRun{"ControllersNestedDeep",
               [](const fs::path& content, const fs::path&) {
                 Write(content / "anim" / "robot_controllers.json", DeepNesting());
                 return std::string();
               },
               3, "robot_controllers.json: nests deeper than 64 levels"},
        BadRun{"ModelNestedDeep",
               [](const fs::path& content, const fs::path&) {
                 Write(content / "models" / "police.json", DeepNesting());
                 return std::string();
               },
               3, "police.json: nests deeper than 64 levels"},
        BadRun{"CityGridThatIsAList",
               [](const fs::path& content, const fs::path&) {
                 // An empty list is valid JSON, so it is the type that is refused here, not the
                 // syntax.
                 Replace(content / "city.json",
                         "\"grid\": {\"pitch\": 80, \"road\": 16, \"sidewalk\": 4, \"half\": 4, "
                         "\"laneOffset\": 2, \"seed\": 11}",
                         "\"grid\": []");
                 return std::string();
               },
               3, "city.json: grid: needs an object"},
        BadRun{"CityPlaceALevelNeedsIsGone",
               [](const fs::path& content, const fs::path&) {
                 // The comma before the entry is removed with it, or the file would fail as bad
                 // JSON instead of for the missing place.
                 Replace(content / "city.json", ", \"pumpIsland\": {\"at\": [0, 0, 2]}", "");
                 return std::string();
               },
               3, "no place 'pumpIsland' in the city"},
        BadRun{"ControllerMotionWithNothingInIt",
               [](const fs::path& content, const fs::path&) {
                 Replace(content / "anim" / "robot_controllers.json", "\"velocity\": [0, 0, 4.0]",
                         "\"velocity\": {}");
                 return std::string();
               },
               3, "field 'velocity': needs a constant or terms"},
        BadRun{"ModelIsAPipe",
               [](const fs::path& content, const fs::path&) {
                 // mkfifo fails on an existing name, so the file is removed first. Nobody writes
                 // to this pipe, so a plain open for reading would wait until the timeout.
                 fs::remove(content / "models" / "van.json");
                 ::mkfifo((content / "models" / "van.json").c_str(), 0600);
                 return std::string();
               },
               3, "van.json: is not a regular file"},
        BadRun{"ModelIsAFolder",
               [](const fs::path& content, const fs::path&) {
                 fs::remove(content / "models" / "shield.json");
                 fs::create_directory(content / "models" / "shield.json");
                 return std::string();
               },
               3, "shield.json: is not a regular file"},
        BadRun{"RobotPriceBeyondAnInt",
               [](const fs::path& content, const fs::path&) {
                 // 2147483648 is one more than the largest 32-bit int, and the message must show
                 // it unwrapped.
                 Replace(content / "robots.json", "\"price\": 100", "\"price\": 2147483648");
                 return std::string();
               },
               3, "robots.json: robots[1].price: needs a whole number from 0 to 1000000, got "
                  "2147483648"},
        BadRun{"SettingThatIsNotText",
               [](const fs::path& content, const fs::path&) {
                 Replace(content / "settings.json", "\"appVersion\": \"1.3\"",
                         "\"appVersion\": 13");
                 return std::string();
               },
               3, "settings.json: appVersion: needs text, got 13"},
        BadRun{"TracePipeWithoutReader",
               [](const fs::path&, const fs::path& dir) {
                 ::mkfifo((dir / "trace").c_str(), 0600);
                 // No process reads this pipe, so a plain open for writing would wait for one; the
                 // run has to end with 4 instead.
                 return "--trace '" + (dir / "trace").string() + "'";
               },
               4, "cannot write"},
        BadRun{"TracePipeWhoseReaderQuits",
               [](const fs::path&, const fs::path& dir) {
                 ::mkfifo((dir / "trace").c_str(), 0600);
                 // The pipe must exist before this call, which opens it, and the reader must be in
                 // place before the game starts. That is what sets this row apart from the one
                 // above: opening works and a later write fails.
                 ReaderThatQuits(dir / "trace");
                 return "--trace '" + (dir / "trace").string() + "'";
               },
               4, "the trace is incomplete"},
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
