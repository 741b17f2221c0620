/*
 * Turns stop signals into a flag: the handler only sets it, and received() lets ordinary code
 * notice and shut down.
 */
#include "app/StopSignal.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace app {
namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void OnStopSignal(int) {
  // Exits with 128 + 15 = 143, skipping atexit handlers.
  if (gReceived) std::_Exit(128 + SIGTERM);
  gReceived = 1;
}

}  // namespace

void StopSignal::Install() {
  struct sigaction action {};
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool StopSignal::received() { return gReceived != 0; }

}  // namespace app
