#pragma once
// One piece of work on a thread of its own that can be asked to stop: destroying it asks, then
// waits for the thread. Where no thread can be started (the single-threaded browser build)
// Start says so and the caller does without.
#include <atomic>
#include <functional>
#include <thread>

namespace engine {

class BackgroundWork {
 public:
  using Work = std::function<void(const std::atomic<bool>& stopRequested)>;

  BackgroundWork() = default;
  ~BackgroundWork() { Stop(); }
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // False when a thread is already running or none could be started.
  bool Start(Work work);
  // Asks the work to stop and waits for it.
  void Stop();
  bool started() const { return thread_.joinable(); }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace engine
