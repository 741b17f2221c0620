#pragma once
// Reads the GL error flag at known points and logs each kind of error once (code and place), so
// a broken draw shows up in the log without flooding it or stopping the game.
#include <string>

namespace engine {

class GlErrors {
 public:
  // Drains the error flag; true when there was none.
  static bool Check(const char* where);
  // Errors seen since the last Reset (every occurrence, logged or not).
  static int count();
  static void Reset();
  static std::string Name(unsigned code);
};

}  // namespace engine
