#pragma once
// Reading a whole file that comes from outside (content, scripts, settings): only a regular
// file, and only up to a size the caller names, so a directory, a device such as /dev/zero or
// a runaway file gives a clear error instead of an exception or an endless read.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
  std::string bytes;
  std::string error;  // empty on success; else why, e.g. "is not a regular file"
  bool ok() const { return error.empty(); }
};

// The caps of the game's own inputs.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;
inline constexpr std::size_t kMaxScriptFileBytes = 64u << 20;

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
