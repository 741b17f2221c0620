#pragma once
// Drives the frame in the documented order. Headless runs call Step() with a fixed frame time
// and are deterministic for a seed; window runs pass the real frame time, clamped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine {
 public:
  static Engine& Get();

  void SetFrameTime(float seconds) { frameTime_ = seconds > 0.f ? seconds : frameTime_; }
  float frameTime() const { return frameTime_; }
  // A hitch never advances the game by more than this in one frame.
  static constexpr float kMaxFrameTime = 0.1f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  void Step();
  void Step(float unscaledFrameTime);
  // Runs frames covering this much unscaled time.
  void RunFor(float seconds);
  // Runs frames until pred holds or maxSeconds of unscaled time passed; true if it held.
  template <class Pred>
  bool RunUntil(Pred pred, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / frameTime_ + 0.5f);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }

  // Where the last frame's time went, for --bench-frames: each phase of the frame in
  // milliseconds, measured only while profiling is on (two clock reads a phase).
  enum Phase { kInput, kFixed, kUpdate, kRoutines, kAnimate, kLateUpdate, kRender, kEndFrame,
               kPhaseCount };
  static const char* PhaseName(int phase);
  struct FrameProfile {
    std::array<double, kPhaseCount> ms{};
    int fixedSteps = 0;
  };
  void SetProfiling(bool on) { profiling_ = on; }
  const FrameProfile& lastProfile() const { return profile_; }

  void SetRendering(bool on) { rendering_ = on; }
  bool rendering() const { return rendering_; }

  void Quit() { quitRequested_ = true; }
  // Ends the run as failed: the executable exits with this code (the first one given wins).
  void QuitWithError(int exitCode) {
    quitRequested_ = true;
    if (exitCode_ == 0) exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  // OnApplicationQuit to every component, then everything is destroyed.
  void Shutdown();
  // OnApplicationPause to every component (focus lost or regained).
  void ApplicationPaused(bool paused);

  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto made = std::make_unique<T>();
    T& ref = *made;
    systems_.push_back(std::move(made));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    ++systemsChanged_;
    return ref;
  }
  // Asked for many times a frame: the answer is kept per class until the systems change, so the
  // walk with its casts runs once per change, not once per ask.
  template <class T>
  T* FindSystem() {
    Found<T>& last = LastFound<T>();
    if (last.engine == this && last.change == systemsChanged_) return last.system;
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    last = {this, systemsChanged_, found};
    return found;
  }

  // Back to a fresh process: objects, routines, events, time, scenes, systems, random seed.
  void ResetForTests();
  void BeforeSceneLoad();

 private:
  template <class T>
  struct Found {
    const Engine* engine = nullptr;
    std::uint64_t change = 0;
    T* system = nullptr;
  };
  template <class T>
  static Found<T>& LastFound() {
    static Found<T> found;
    return found;
  }

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::uint64_t systemsChanged_ = 1;  // bumped whenever systems_ changes
  float frameTime_ = 1.f / 60.f;
  double accumulator_ = 0.0;
  bool rendering_ = false;
  bool profiling_ = false;
  FrameProfile profile_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
