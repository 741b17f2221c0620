#pragma once
// One game per data folder: an advisory lock (flock) on a file beside the store, held for as
// long as the store is open. The kernel drops it when the process ends, killed or not, so a
// crash never leaves the folder locked.
#include <filesystem>

namespace engine {

class StoreLock {
 public:
  enum class State {
    Held,           // this process is the only game on the folder
    HeldByAnother,  // another running copy holds it
    Unavailable,    // no lock could be had (read-only folder, no locks on this file system)
  };

  static StoreLock Acquire(const std::filesystem::path& lockFile);

  StoreLock() = default;
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock();

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace engine
