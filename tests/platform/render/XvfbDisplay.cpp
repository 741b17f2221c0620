/*
 * Runs an Xvfb child process and learns its display number through a pipe. Start looks the program
 * up on PATH, spawns it with the pipe's write end inherited, and blocks until a full line with the
 * number arrives or the wait runs out. A failed start leaves its reason in error_ and no child
 * running; Stop ends and reaps the process that pid_ names.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace testsupport {

std::string XvfbDisplay::Executable() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool XvfbDisplay::Start(int width, int height) {
  // A second Start would otherwise overwrite pid_ and lose track of the server already running.
  Stop();
  const std::string exe = Executable();
  if (exe.empty()) {
    error_ = "Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return false;
  }
  // The read end stays with us; the write end is the one Xvfb reports the display number on.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args{exe,    "-displayfd", fd,    "-screen", "0",
                                screen, "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers reach into the strings in args, so args must stay unchanged until the spawn is
  // done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy of the write end closed, read returns 0 once Xvfb exits, so an early death ends
  // the wait below.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    pid_ = -1;
    error_ = "cannot start Xvfb";
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // llvmpipe machines can be slow to bring the server up; give it time.
  for (int waited = 0; waited < 20000 && number.find('\n') == std::string::npos;) {
    if (poll(&p, 1, 250) > 0) {
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    } else {
      waited += 250;
    }
  }
  close(fds[0]);
  const auto nl = number.find('\n');
  if (nl == std::string::npos || nl == 0) {
    error_ = "Xvfb did not report a display";
    Stop();
    return false;
  }
  display_ = ":" + number.substr(0, nl);
  return true;
}

void XvfbDisplay::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  display_.clear();
}

}  // namespace testsupport
