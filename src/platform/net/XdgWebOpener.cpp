#include "platform/net/XdgWebOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

bool XdgWebOpener::Open(const std::string& url) {
  std::vector<std::string> args = Arguments(url);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // An argument vector, searched on PATH, no shell: nothing in the address is interpreted.
  const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning(std::string("web page: could not start ") + program_ + ": " + std::strerror(rc));
    return false;
  }
  // The opener hands the page to the browser and exits; reap it so no zombie is left.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
