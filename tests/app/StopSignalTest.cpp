// SIGTERM ends a run like closing the window: the loop stops, components get their quit, and
// the daily-reward clock is saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; it is passed on so that the child inherits the
// test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that does not exist yet reads as an empty string, which lets the wait below poll before
// the child has written anything.
std::string Read(const fs::path& p) {
  std::stringstream s;
  s << std::ifstream(p).rdbuf();
  return s.str();
}

TEST(StopSignal, TermOnTheMainMenuQuitsCleanlyAndSavesTheDailyClock) {
  const fs::path dir = fs::temp_directory_path() / ("skyguard-term-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.jsonl") << "{\"t\": 5, \"press\": \"ConsentAcceptButton\"}\n";
  // The run length is far beyond what the test waits for, so the signal is what should end it. The
  // strings must outlive argv, which only points into them.
  const std::vector<std::string> args = {SKYGUARD_BINARY, "--headless",
                                         "--seconds",     "100000",
                                         "--data-dir",    (dir / "data").string(),
                                         "--script",      (dir / "script.jsonl").string(),
                                         "--trace",       (dir / "trace.jsonl").string()};
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string out = (dir / "out.txt").string();
  // The child performs these actions in the order they are added. Standard output must be
  // redirected first, or standard error would copy the old one and miss the file.
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  // Wait until the run is on the main menu (a few game seconds; headless runs fast).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // On a timeout the loop simply ends and the signal is still sent, so the child is not left
  // running and the checks below report its output.
  while (Read(dir / "out.txt").find("scene GamePlay") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The scene line may appear before the menu has settled, so the run gets a little more real
  // time.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);
  int status = 0;
  // Waiting also guarantees that both files are complete before they are read.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);

  const std::string output = Read(dir / "out.txt");
  // A process killed by SIGTERM's default action would not count as exited, so this shows that the
  // game handled the signal and returned by itself.
  EXPECT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("stopped by a signal"), std::string::npos) << output;
  const std::string trace = Read(dir / "trace.jsonl");
  // The keys are matched letter for letter, including the spelling "differnce".
  EXPECT_NE(trace.find("\"key\":\"sysString\""), std::string::npos) << trace.substr(0, 2000);
  EXPECT_NE(trace.find("\"key\":\"differnce\""), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
