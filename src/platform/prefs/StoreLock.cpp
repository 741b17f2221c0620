/*
 * Takes the lock without waiting and ties it to an open descriptor with one owner: a move hands
 * the descriptor on, and closing it releases the lock.
 */
#include "platform/prefs/StoreLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace engine {

StoreLock StoreLock::Acquire(const std::filesystem::path& lockFile) {
  StoreLock lock;
  lock.fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (lock.fd_ < 0) {
    lock.error_ = errno;
    return lock;
  }
  int rc;
  // A signal can interrupt flock, so EINTR is tried again; LOCK_NB makes a busy lock return at
  // once.
  do {
    rc = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    lock.state_ = State::Held;
  } else {
    lock.error_ = errno;
    // This must come before close, which may overwrite errno.
    lock.state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
    ::close(lock.fd_);
    lock.fd_ = -1;
  }
  return lock;
}

bool StoreLock::NoRoom() const {
  return state_ == State::Unavailable && (error_ == ENOSPC || error_ == EDQUOT);
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), error_(other.error_) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  // Self-assignment would otherwise close the very descriptor being kept.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = other.state_;
    error_ = other.error_;
  }
  return *this;
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
