#pragma once
// The main loop: fixed 1/60 s frames without a window, the real clock (clamped) with one. A
// window also brings the SDL input, the sound device, focus handling and frame statistics.
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

// The game window with its sound (and the SDL input, unless scripted input drives the run), or
// null (headless) with one log line. The size is in logical pixels (capped to the screen).
std::unique_ptr<engine::Window> OpenWindow(bool sdlInput = true, int width = 1280,
                                           int height = 720);

struct LoopResult {
  long long frames = 0;
  double firstFrameMs = 0.0;  // window runs: from asking for the window to the first frame shown
  std::string stats;          // frame-time percentiles when --bench-frames asked for them
};

struct RunLoop {
  engine::Engine& engine;
  engine::Window* window;  // null: headless
  double gameSecondsLimit;
  std::optional<int> benchFrames;
  // Frames before this much game time are played but not measured (a level's opening).
  double benchAfter = 0.0;
  std::optional<double> statsEvery;  // game seconds between stats lines
  // Headless: each frame starts at least this long after the last one began. A window run
  // spends most of a frame waiting for its picture, and logic after a wait runs on cold caches;
  // pacing shows that cost without a window.
  double paceMs = 0.0;

  LoopResult Run();
};

}  // namespace app
