#pragma once
// Reads a SQLite write-ahead log the way SQLite's recovery does, to tell a log whose end was cut
// off by a killed process (normal: SQLite drops the unfinished transaction) from one damaged in
// the middle (SQLite would silently drop every commit from the damage on). Works on the bytes
// alone, so it can look at the log before any connection touches it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct WalReport {
  bool damaged = false;
  std::string reason;       // what was wrong, for the log line; empty when not damaged
  std::size_t frames = 0;   // complete frames of the current generation before the damage
  std::size_t commits = 0;  // commit frames among them
};

WalReport InspectWal(std::string_view bytes);

}  // namespace engine
