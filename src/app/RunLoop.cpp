#include "app/RunLoop.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/StopSignal.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/core/ProcessClock.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiInteraction.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The pause dialog's time scale is 0.00001; slow motion (0.3) is still game time.
constexpr float kPausedTimeScale = 0.01f;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// When the window was asked for: the first frame's figure counts from here.
Clock::time_point windowAskedAt;

// Going to the background pauses a running level the way its pause button does, and mutes.
void OnFocusLost() {
  engine::Audio::SetMuted(true);
  if (engine::Scene::Find("PauseButton")) engine::UiInteraction::PressButton("PauseButton");
  engine::Engine::Get().ApplicationPaused(true);
}

// What a soak run watches for growth: scene objects alive, routines running, resident memory.
void PrintStats() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  std::printf("[%8.2f] stats objects=%zu routines=%zu rss_kb=%ld\n", engine::Time::time(),
              engine::World::Get().objects().size(), engine::RoutineScheduler::Get().Count(),
              resident * (sysconf(_SC_PAGESIZE) / 1024));
  std::fflush(stdout);
}

// " name p50/p95" of a part of the frame, for the bench summary; sorts the samples.
std::string Median95(const char* name, std::vector<double>& samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  char part[64];
  std::snprintf(part, sizeof part, " %s %.2f/%.2f", name, samples[samples.size() / 2],
                samples[samples.size() * 95 / 100]);
  return part;
}

}  // namespace

std::unique_ptr<engine::Window> OpenWindow(bool sdlInput, int width, int height) {
  windowAskedAt = Clock::now();
  engine::WindowOptions options;
  options.title = "Skyguard";
  options.width = width;
  options.height = height;
  auto window = engine::Window::Create(options);
  if (!window) return nullptr;
  if (sdlInput) {
    // The window owns SDL's event queue and hands every event to the input backend.
    auto input = std::make_unique<engine::SdlInput>();
    engine::SdlInput* sdl = input.get();
    sdl->SetScreenSize(window->width(), window->height());
    engine::Input::SetBackend(std::move(input));
    window->onEvent.Add([sdl](const SDL_Event& e) { sdl->HandleEvent(e); });
    window->onResized.Add([sdl](int w, int h) { sdl->SetScreenSize(w, h); });
  }
  window->onFocusLost.Add(OnFocusLost);
  window->onFocusGained.Add([] {
    engine::Audio::SetMuted(false);
    engine::Engine::Get().ApplicationPaused(false);
  });
  engine::Engine::Get().System<engine::Renderer>().SetWindow(window.get());
  // Opened after the first frame is shown, on this thread (a worker raced SDL's start-up here
  // and crashed now and then); music started meanwhile carries over to the device.
  engine::Audio::OpenDeviceAfterFrames(1);
  return window;
}

// What one run keeps between its frames: the clock, the time limit's bookkeeping and the
// figures --bench-frames reports.
struct RunLoop::Progress {
  LoopResult result;
  engine::FrameStats stats;
  int maxDrawCalls = 0, maxCopies = 0;
  long long maxTriangles = 0, maxModelTriangles = 0;
  double drawCallSum = 0.0;
  std::array<std::vector<double>, engine::Renderer::kPassCount> passMs;
  // Per phase of the frame, and what the loop does around the engine (events, saving, sound).
  std::array<std::vector<double>, engine::Engine::kPhaseCount + 1> phaseMs;
  std::vector<int> fixedSteps;
  engine::Renderer* renderer = nullptr;
  // A paused game barely advances game time, so paused frames count their real time: a
  // --seconds run paused with Escape still ends on time, in a bounded number of frames.
  double pausedSeconds = 0.0;
  double nextStats = 0.0;
  Clock::time_point last;
  long long measured = 0;
  // The browser calls each frame when the display wants one: the loop never waits itself.
  bool paced = false;
  std::function<void(const LoopResult&)> onEnd;
};

void RunLoop::Begin() {
  progress = std::make_shared<Progress>();
  if (benchFrames) engine.SetProfiling(true);
  progress->renderer = window ? engine::Engine::Get().FindSystem<engine::Renderer>() : nullptr;
  progress->nextStats = statsEvery.value_or(0.0);
  progress->last = Clock::now();
}

bool RunLoop::Frame() {
  Progress& p = *progress;
  LoopResult& result = p.result;
  if (engine.quitRequested() || StopSignal::received() ||
      engine::Time::time() + p.pausedSeconds >= gameSecondsLimit)
    return false;
  if (benchFrames && p.measured >= *benchFrames) return false;
  if (!window && paceMs > 0.0 && result.frames > 0)
    std::this_thread::sleep_until(p.last + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double, std::milli>(paceMs)));
  const auto begin = Clock::now();
  if (!window) p.last = begin;
  if (window) {
    window->ProcessEvents();
    if (window->closeRequested()) return false;
    if (!window->focused() && !p.paced) {
      // In the background the level is paused; no need to spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const float real = static_cast<float>(std::chrono::duration<double>(begin - p.last).count());
    p.last = begin;
    engine.Step(real);  // clamped by the engine, so a hitch never skips through a wall
    if (onFrameShown) onFrameShown(real * 1000.0, p.renderer && p.renderer->lastTriangles() > 0);
    if (result.frames == 0) {
      result.firstFrameMs = Ms(Clock::now() - windowAskedAt);
      // From start to the swap itself: what the renderer does after it is not the wait.
      const double fromStart = window->firstSwapMs() > 0.0 ? window->firstSwapMs()
                                                           : engine::ProcessClock::MsSinceStart();
      char line[128];
      std::snprintf(line, sizeof line,
                    "first frame shown %.1f ms after the window was asked for, %.1f ms after start",
                    result.firstFrameMs, fromStart);
      engine::Log::Info(line);
    }
  } else {
    engine.Step();
  }
  if (engine::Time::timeScale() < kPausedTimeScale)
    p.pausedSeconds += engine::Time::unscaledDeltaTime();
  engine::PlayerPrefs::Maintain();
  if (window) engine::Audio::PollDevice();
  if (statsEvery && engine::Time::time() >= p.nextStats) {
    PrintStats();
    p.nextStats += *statsEvery;
  }
  ++result.frames;
  if (benchFrames && engine::Time::time() >= benchAfter) {
    ++p.measured;
    engine::Renderer* renderer = p.renderer;
    const double total = Ms(Clock::now() - begin);
    const double render = renderer ? renderer->lastSubmitMs() + renderer->lastPresentMs() : 0.0;
    p.stats.Add(total - render, renderer ? renderer->lastSubmitMs() : 0.0, total);
    const engine::Engine::FrameProfile& profile = engine.lastProfile();
    double inEngine = 0.0;
    for (int i = 0; i < engine::Engine::kPhaseCount; ++i) {
      p.phaseMs[static_cast<std::size_t>(i)].push_back(profile.ms[static_cast<std::size_t>(i)]);
      inEngine += profile.ms[static_cast<std::size_t>(i)];
    }
    p.phaseMs.back().push_back(std::max(0.0, total - inEngine));
    p.fixedSteps.push_back(profile.fixedSteps);
    if (renderer) {
      p.maxDrawCalls = std::max(p.maxDrawCalls, renderer->lastDrawCalls());
      p.maxTriangles = std::max(p.maxTriangles, renderer->lastTriangles());
      p.maxCopies = std::max(p.maxCopies, renderer->lastModelInstances());
      p.maxModelTriangles = std::max(p.maxModelTriangles, renderer->lastModelTriangles());
      p.drawCallSum += renderer->lastDrawCalls();
      for (int i = 0; i < engine::Renderer::kPassCount; ++i)
        p.passMs[static_cast<std::size_t>(i)].push_back(renderer->lastPassMs(i));
    }
  }
  return true;
}

LoopResult RunLoop::Finish() {
  Progress& p = *progress;
  LoopResult result = std::move(p.result);
  engine::Renderer* renderer = p.renderer;
  if (benchFrames) {
    result.stats = p.stats.Summary();
    if (window) {
      char line[64];
      std::snprintf(line, sizeof line, " | first frame %.1f ms", result.firstFrameMs);
      result.stats += line;
    }
    if (renderer && result.frames > 0)
      result.stats += " | draw calls mean " +
                      std::to_string(static_cast<int>(p.drawCallSum / result.frames)) + " max " +
                      std::to_string(p.maxDrawCalls) + ", triangles max " +
                      std::to_string(p.maxTriangles) + ", model copies max " +
                      std::to_string(p.maxCopies) + " with triangles max " +
                      std::to_string(p.maxModelTriangles);
    if (renderer && !p.passMs[0].empty()) {
      std::string line = "\nrender passes p50/p95 ms:";
      for (std::size_t i = 0; i < p.passMs.size(); ++i)
        line += Median95(engine::Renderer::PassName(static_cast<int>(i)), p.passMs[i]);
      result.stats += line;
    }
  }
  if (benchFrames && !p.fixedSteps.empty()) {
    std::string line = "\nphases p50/p95 ms:";
    for (std::size_t i = 0; i < p.phaseMs.size(); ++i)
      line +=
          Median95(i < engine::Engine::kPhaseCount ? engine::Engine::PhaseName(static_cast<int>(i))
                                                   : "outside",
                   p.phaseMs[i]);
    const double steps = std::accumulate(p.fixedSteps.begin(), p.fixedSteps.end(), 0.0);
    char part[48];
    std::snprintf(part, sizeof part, " | fixed steps a frame %.2f",
                  steps / static_cast<double>(p.fixedSteps.size()));
    result.stats += line + part;
  }
  engine::Audio::CancelPendingDevice();
  progress.reset();
  return result;
}

LoopResult RunLoop::Run() {
  Begin();
  while (Frame()) {
  }
  return Finish();
}

#ifdef __EMSCRIPTEN__
void RunLoop::Start(std::function<void(const LoopResult&)> onEnd) {
  Begin();
  progress->paced = true;
  progress->onEnd = std::move(onEnd);
  // The page's animation frames drive the loop; Start returns and so does main.
  emscripten_set_main_loop_arg(
      [](void* self) {
        RunLoop& loop = *static_cast<RunLoop*>(self);
        if (loop.Frame()) return;
        emscripten_cancel_main_loop();
        const auto onEnd = std::move(loop.progress->onEnd);
        onEnd(loop.Finish());  // may destroy the loop: nothing touches it afterwards
      },
      this, 0, 0);
}
#else
void RunLoop::Start(std::function<void(const LoopResult&)> onEnd) { onEnd(Run()); }
#endif

}  // namespace app
