/*
 * Runs one frame at a time: input, as many fixed steps as the accumulated scaled time allows,
 * update, routines, animation, late update, optional rendering, then cleanup. World carries the
 * component callbacks, while the systems hook into their own phases in ascending order. Time left
 * over after the fixed steps stays in accumulator_ for the next frame. Shutdown and the test reset
 * tear down the same shared singletons that Step drives.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Event.h"
#include "platform/core/PlayGate.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

namespace engine {

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

const char* Engine::PhaseName(int phase) {
  // Indexed by Phase, so the order must match the enum; a phase without a name here would yield a
  // null pointer.
  static constexpr const char* kNames[kPhaseCount] = {
      "input", "fixed", "update", "routines", "animate", "late", "render", "end"};
  return phase >= 0 && phase < kPhaseCount ? kNames[phase] : "?";
}

void Engine::Step() { Step(frameTime_); }

void Engine::Step(float unscaledFrameTime) {
  // A NaN, infinite or negative time becomes 0: the phases still run, but no time passes.
  if (!std::isfinite(unscaledFrameTime) || unscaledFrameTime < 0.f) unscaledFrameTime = 0.f;
  unscaledFrameTime = std::min(unscaledFrameTime, kMaxFrameTime);
  World& world = World::Get();
  // Systems may be added during the frame; walk a snapshot of raw pointers.
  std::vector<EngineSystem*> systems;
  // A system added mid-frame joins at the next Step; re-sorting systems_ moves only the owning
  // pointers, so these stay good.
  systems.reserve(systems_.size());
  for (auto& s : systems_) systems.push_back(s.get());

  using Clock = std::chrono::steady_clock;
  Clock::time_point mark = profiling_ ? Clock::now() : Clock::time_point{};
  auto lap = [&](Phase phase) {
    if (!profiling_) return;
    const Clock::time_point now = Clock::now();
    profile_.ms[phase] = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };

  // 1. input
  Time::BeginFrame(unscaledFrameTime);
  for (auto* s : systems) s->BeginFrame();
  lap(kInput);

  // 2. fixed steps, in scaled time
  const double fixed = Time::fixedDeltaTime();
  accumulator_ += Time::deltaTime();
  int steps = 0;
  while (accumulator_ + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
    accumulator_ -= fixed;
    ++steps;
    Time::BeginFixedStep();
    world.RunStarts();
    world.RunFixedUpdate();
    for (auto* s : systems) s->FixedStep(static_cast<float>(fixed));
    Time::EndFixedStep();
  }
  // At the cap, leftover time shrinks to at most one step, so a backlog cannot grow: with 0.01 s
  // steps and a 0.1 s frame, eight steps leave 0.02, cut to 0.01.
  if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, fixed);
  Time::fixedFraction_ =
      fixed > 0.0 ? static_cast<float>(std::clamp(accumulator_ / fixed, 0.0, 1.0)) : 0.f;
  profile_.fixedSteps = steps;
  lap(kFixed);

  // 3. Update
  world.RunStarts();
  world.RunUpdate();
  lap(kUpdate);
  // 4. routines
  RoutineScheduler::Get().Tick();
  lap(kRoutines);
  // 5. animation
  for (auto* s : systems) s->Animate(Time::deltaTime());
  lap(kAnimate);
  // 6. LateUpdate
  world.RunLateUpdate();
  lap(kLateUpdate);
  // 7. render
  if (rendering_)
    for (auto* s : systems) s->Render();
  lap(kRender);
  // 8. end of frame
  for (auto* s : systems) s->EndFrame();
  world.ProcessDestroys();
  SceneManager::EndOfFrame();
  lap(kEndFrame);
}

void Engine::RunFor(float seconds) {
  // The 1e-4 slack keeps rounding from adding a frame: 30.00001 gives 30 frames, while 30.6 gives
  // 31.
  const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4));
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::BeforeSceneLoad() {
  for (auto& s : systems_) s->BeforeSceneLoad();
}

void Engine::Shutdown() {
  World::Get().RunQuit();
  World::Get().DestroyEverything();
  RoutineScheduler::Get().Clear();
}

void Engine::ApplicationPaused(bool paused) { World::Get().RunApplicationPause(paused); }

void Engine::ResetForTests() {
  World::Get().DestroyEverything();
  RoutineScheduler::Get().Clear();
  EventBase::ClearAll();
  EventBase::SetObserver(nullptr);
  Trace::SetSink(nullptr);
  SceneManager::Reset();
  Time::Reset();
  ++systemsChanged_;  // nothing asked while they go finds one of them
  systems_.clear();
  // Retires any answer FindSystem cached during the teardown, under the earlier count.
  ++systemsChanged_;
  accumulator_ = 0.0;
  rendering_ = false;
  quitRequested_ = false;
  exitCode_ = 0;
  frameTime_ = 1.f / 60.f;
  Random::Seed(12345u);
  PlayGate::Open();
}

}  // namespace engine
