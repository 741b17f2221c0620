#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/core/ProcessClock.h"

int main(int argc, char** argv) {
  engine::ProcessClock::MarkStart();  // before anything else, or the start moment drifts
  // A pipe whose reader went away (a --trace FIFO, a closed stdout) fails the write with EPIPE,
  // which the writer reports, instead of killing the game.
  std::signal(SIGPIPE, SIG_IGN);
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "skyguard: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return app::kExitBadArgument;
  }
  if (parsed.options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  return app::RunGame(parsed.options);
}
