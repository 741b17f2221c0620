#include "app/RunLoop.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>
#include <vector>

#include "app/StopSignal.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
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

LoopResult RunLoop::Run() {
  LoopResult result;
  engine::FrameStats stats;
  int maxDrawCalls = 0, maxCopies = 0;
  long long maxTriangles = 0, maxModelTriangles = 0;
  double drawCallSum = 0.0;
  std::array<std::vector<double>, engine::Renderer::kPassCount> passMs;
  // Per phase of the frame, and what the loop does around the engine (events, saving, sound).
  std::array<std::vector<double>, engine::Engine::kPhaseCount + 1> phaseMs;
  std::vector<int> fixedSteps;
  if (benchFrames) engine.SetProfiling(true);
  engine::Renderer* renderer =
      window ? engine::Engine::Get().FindSystem<engine::Renderer>() : nullptr;
  // A paused game barely advances game time, so paused frames count their real time: a
  // --seconds run paused with Escape still ends on time, in a bounded number of frames.
  double pausedSeconds = 0.0;
  double nextStats = statsEvery.value_or(0.0);
  auto last = Clock::now();
  long long measured = 0;
  while (!engine.quitRequested() && !StopSignal::received() &&
         engine::Time::time() + pausedSeconds < gameSecondsLimit) {
    if (benchFrames && measured >= *benchFrames) break;
    if (!window && paceMs > 0.0 && result.frames > 0)
      std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double, std::milli>(paceMs)));
    const auto begin = Clock::now();
    if (!window) last = begin;
    if (window) {
      window->ProcessEvents();
      if (window->closeRequested()) break;
      if (!window->focused()) {
        // In the background the level is paused; no need to spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      const float real = static_cast<float>(std::chrono::duration<double>(begin - last).count());
      last = begin;
      engine.Step(real);  // clamped by the engine, so a hitch never skips through a wall
      if (result.frames == 0) {
        result.firstFrameMs = Ms(Clock::now() - windowAskedAt);
        char line[96];
        std::snprintf(line, sizeof line, "first frame shown %.1f ms after the window was asked for",
                      result.firstFrameMs);
        engine::Log::Info(line);
      }
    } else {
      engine.Step();
    }
    if (engine::Time::timeScale() < kPausedTimeScale)
      pausedSeconds += engine::Time::unscaledDeltaTime();
    engine::PlayerPrefs::Maintain();
    if (window) engine::Audio::PollDevice();
    if (statsEvery && engine::Time::time() >= nextStats) {
      PrintStats();
      nextStats += *statsEvery;
    }
    ++result.frames;
    if (benchFrames && engine::Time::time() >= benchAfter) {
      ++measured;
      const double total = Ms(Clock::now() - begin);
      const double render = renderer ? renderer->lastSubmitMs() + renderer->lastPresentMs() : 0.0;
      stats.Add(total - render, renderer ? renderer->lastSubmitMs() : 0.0, total);
      const engine::Engine::FrameProfile& profile = engine.lastProfile();
      double inEngine = 0.0;
      for (int p = 0; p < engine::Engine::kPhaseCount; ++p) {
        phaseMs[static_cast<std::size_t>(p)].push_back(profile.ms[static_cast<std::size_t>(p)]);
        inEngine += profile.ms[static_cast<std::size_t>(p)];
      }
      phaseMs.back().push_back(std::max(0.0, total - inEngine));
      fixedSteps.push_back(profile.fixedSteps);
      if (renderer) {
        maxDrawCalls = std::max(maxDrawCalls, renderer->lastDrawCalls());
        maxTriangles = std::max(maxTriangles, renderer->lastTriangles());
        maxCopies = std::max(maxCopies, renderer->lastModelInstances());
        maxModelTriangles = std::max(maxModelTriangles, renderer->lastModelTriangles());
        drawCallSum += renderer->lastDrawCalls();
        for (int p = 0; p < engine::Renderer::kPassCount; ++p)
          passMs[static_cast<std::size_t>(p)].push_back(renderer->lastPassMs(p));
      }
    }
  }
  if (benchFrames) {
    result.stats = stats.Summary();
    if (window) {
      char line[64];
      std::snprintf(line, sizeof line, " | first frame %.1f ms", result.firstFrameMs);
      result.stats += line;
    }
    if (renderer && result.frames > 0)
      result.stats +=
          " | draw calls mean " + std::to_string(static_cast<int>(drawCallSum / result.frames)) +
          " max " + std::to_string(maxDrawCalls) + ", triangles max " +
          std::to_string(maxTriangles) + ", model copies max " + std::to_string(maxCopies) +
          " with triangles max " + std::to_string(maxModelTriangles);
    if (renderer && !passMs[0].empty()) {
      std::string line = "\nrender passes p50/p95 ms:";
      for (std::size_t p = 0; p < passMs.size(); ++p)
        line += Median95(engine::Renderer::PassName(static_cast<int>(p)), passMs[p]);
      result.stats += line;
    }
  }
  if (benchFrames && !fixedSteps.empty()) {
    std::string line = "\nphases p50/p95 ms:";
    for (std::size_t p = 0; p < phaseMs.size(); ++p)
      line +=
          Median95(p < engine::Engine::kPhaseCount ? engine::Engine::PhaseName(static_cast<int>(p))
                                                   : "outside",
                   phaseMs[p]);
    const double steps = std::accumulate(fixedSteps.begin(), fixedSteps.end(), 0.0);
    char part[48];
    std::snprintf(part, sizeof part, " | fixed steps a frame %.2f",
                  steps / static_cast<double>(fixedSteps.size()));
    result.stats += line + part;
  }
  engine::Audio::CancelPendingDevice();
  return result;
}

}  // namespace app
