#pragma once
// SIGTERM, SIGINT and SIGHUP end the run the way closing the window does: the loop stops after
// its frame and the engine shuts down, so every component's quit bookkeeping (the daily-reward
// clock, the store) still runs. A second signal while shutting down ends the process at once.
namespace app {

class StopSignal {
 public:
  StopSignal() = delete;
  static void Install();
  static bool received();
};

}  // namespace app
