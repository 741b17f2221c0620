#pragma once
// Milliseconds since this process was started, for start-up figures (the window's first frame).
// Until main begins a process only runs: it maps and links its libraries and builds its statics,
// all on one thread, so the CPU time it has used by then is the wall time since exec. MarkStart,
// called first thing in main, turns that into a start moment on the steady clock.
#include <time.h>

#include <chrono>

namespace engine::ProcessClock {

using Clock = std::chrono::steady_clock;

inline Clock::time_point& StartPoint() {
  static Clock::time_point start = Clock::now();
  return start;
}

inline void MarkStart() {
  const Clock::time_point now = Clock::now();
  timespec used{};
#ifdef __EMSCRIPTEN__
  // The page's own start is not ours to see; count from main.
#else
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
#endif
  StartPoint() = now - std::chrono::duration_cast<Clock::duration>(
                           std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec));
}

inline double MsSinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - StartPoint()).count();
}

}  // namespace engine::ProcessClock
