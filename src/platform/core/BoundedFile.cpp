#include "platform/core/BoundedFile.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead result;
  // Non-blocking, so opening a FIFO does not wait for a writer before the type check.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = std::string("cannot be read: ") + strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = "is not a regular file";
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result.error = "is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = std::string("cannot be read: ") + strerror(errno);
        break;
      }
      if (n == 0) break;
      // The file may grow while it is read; the cap holds all the same.
      if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
        result.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        break;
      }
      result.bytes.append(chunk, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!result.ok()) result.bytes.clear();
  return result;
}

}  // namespace engine
