#pragma once
// The main loop: fixed 1/60 s frames without a window, the real clock (clamped) with one. A
// window also brings the SDL input, the sound device, focus handling and frame statistics.
#include <functional>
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
  // Window runs: after each frame shown, its real time and whether it drew the 3D picture.
  std::function<void(double frameMs, bool drewScene)> onFrameShown = nullptr;

  // Plays frames until the run ends (quit, window closed, time limit, bench frames done).
  LoopResult Run();
  // The same frames, then onEnd with the result. On the desktop it returns after onEnd ran; in
  // the browser the page calls one frame per display refresh, Start returns at once and onEnd
  // comes later, so the loop must outlive this call.
  void Start(std::function<void(const LoopResult&)> onEnd);

  // The pieces both drive: one Begin, a Frame per frame until it says false, one Finish.
  void Begin();
  bool Frame();
  LoopResult Finish();

  struct Progress;
  std::shared_ptr<Progress> progress = nullptr;  // from Begin to Finish
};

}  // namespace app
