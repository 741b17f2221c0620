// The same --seed and --script give the same --trace, byte for byte: what a bug report's trace
// shows can be played again. (scripts/determinism.sh holds it across the default and sanitizer
// builds as well.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string PlayTraced(const fs::path& dir, const std::string& name, const fs::path& script) {
  const fs::path trace = dir / (name + ".jsonl");
  fs::remove_all(dir / "data");  // each run from an empty store, as the first one
  const std::string command = std::string("'") + SKYGUARD_BINARY +
                              "' --headless --level 1 --seconds 40 --seed 77 --data-dir '" +
                              (dir / "data").string() + "' --script '" + script.string() +
                              "' --trace '" + trace.string() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::stringstream text;
  text << std::ifstream(trace, std::ios::binary).rdbuf();
  return text.str();
}

TEST(DeterminismTest, SameSeedAndScriptGiveAByteIdenticalTrace) {
  const fs::path dir = fs::temp_directory_path() / ("skyguard-det-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path script = dir / "script.jsonl";
  std::ofstream(script) << "{\"t\": 15, \"press\": \"ObjectiveOkButton\"}\n"
                           "{\"t\": 15.5, \"key\": \"W\", \"down\": true}\n"
                           "{\"t\": 17.5, \"press\": \"RocketButton\"}\n"
                           "{\"t\": 18.5, \"hold\": \"FireButton\"}\n"
                           "{\"t\": 22.5, \"release\": \"FireButton\"}\n"
                           "{\"t\": 23.5, \"key\": \"W\", \"down\": false}\n"
                           "{\"t\": 28.5, \"press\": \"RocketButton\"}\n";
  const std::string first = PlayTraced(dir, "first", script);
  const std::string second = PlayTraced(dir, "second", script);
  fs::remove_all(dir);
  ASSERT_GT(first.size(), 1000u) << "the run traced next to nothing";
  // Comparing only the opening proves little: the script must reach the fight.
  EXPECT_NE(first.find("\"EnemyKilled\""), std::string::npos)
      << "the script no longer gets past the objective into the fight";
  EXPECT_TRUE(first == second) << "traces differ: " << first.size() << " and " << second.size()
                               << " bytes";
}

}  // namespace
