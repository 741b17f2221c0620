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
  // Why a lock is Unavailable: the errno of the open or flock that failed.
  int error() const { return error_; }
  // The file could not be made because the disk is full: worth another try once there is room.
  bool NoRoom() const;

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  int error_ = 0;
};

}  // namespace engine
