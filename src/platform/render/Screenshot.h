#pragma once
// Saves the last frame the renderer drew as a PNG (for `--screenshot` and the window tests).
#include <string>

namespace engine {

class Screenshot {
 public:
  // False with a log line when nothing has been drawn yet or the file cannot be written.
  static bool WritePng(const std::string& path);
};

}  // namespace engine
