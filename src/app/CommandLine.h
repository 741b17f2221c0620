#pragma once
// The executable's options.
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  // Plays by itself in a window too (headless runs without a script always do).
  bool autoplay = false;
  // Real seconds the autoplay spends reading each dialog before it answers it.
  double autoplayRead = 0.0;
  // The run ends once this many levels have ended (0: it goes on until --seconds).
  int levels = 0;
  std::optional<double> seconds;  // game seconds before the run stops
  std::string dataDir;            // empty: the platform default
  unsigned seed = 1;
  bool help = false;
  std::optional<int> level;  // start straight into this level
  int robot = 0;
  bool gallery = false;  // the model gallery instead of the game
  bool shadows = true;   // the sun's shadow map (off for slow machines and A/B timings)
  std::string scriptFile;
  std::string traceFile;
  std::string screenshotFile;
  std::optional<int> benchFrames;
  std::optional<double> statsEvery;  // game seconds between two stats lines (soak runs)
  double benchAfter = 0.0;
  double benchPaceMs = 0.0;  // headless: the least time from one frame's start to the next
  // --window WxH: the window's logical size for this run (else the size the player left it at,
  // else 1280x720); 0 when not given.
  int windowWidth = 0, windowHeight = 0;
};

// The sizes a window may be asked for, in logical pixels.
inline constexpr int kSmallestWindow = 160, kLargestWindow = 16384;

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();
// $XDG_DATA_HOME/skyguard, else ~/.local/share/skyguard, else ./skyguard-data.
std::string DefaultDataDir();

}  // namespace app
