#pragma once
// Game clock. deltaTime is the frame time scaled by timeScale; timed waits count scaled time, so
// slow motion and the pause dialog's near-zero scale stretch them. Only the engine advances it.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
 public:
  static float deltaTime();  // inside FixedUpdate this is fixedDeltaTime
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static float fixedDeltaTime() { return fixedDelta_; }
  static double time() { return time_; }  // scaled seconds since the run began
  static double unscaledTime() { return unscaledTime_; }
  static double fixedTime() { return fixedTime_; }
  static float timeScale() { return scale_; }
  static std::uint64_t frameCount() { return frame_; }
  static bool inFixedStep() { return inFixed_; }
  // How far this frame stands between the last fixed step and the next one, in [0, 1]: drawing
  // puts physics bodies that far between their last two stepped poses.
  static float fixedStepFraction() { return fixedFraction_; }

  // Negative and non-finite scales are refused (they would run time backwards or freeze it
  // forever); the previous scale stays.
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float seconds);
  // Called after every change of the time scale, with the new value (the gameplay trace).
  static void SetTimeScaleObserver(std::function<void(float)> observer);

 private:
  friend class Engine;
  static void Reset();
  static void BeginFrame(float unscaledFrameTime);
  static void BeginFixedStep();
  static void EndFixedStep();

  static inline float unscaledDelta_ = 0.f;
  static inline float delta_ = 0.f;
  static inline float fixedDelta_ = 0.02f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline float scale_ = 1.f;
  static inline std::uint64_t frame_ = 0;
  static inline bool inFixed_ = false;
  static inline float fixedFraction_ = 0.f;
};

}  // namespace engine
