/*
 * Runs a scaled and an unscaled clock, both advanced by BeginFrame, and a fixed clock that gains
 * one step at each EndFixedStep. Between BeginFixedStep and EndFixedStep deltaTime returns the
 * fixed step, so callers need not know which loop they are in.
 */
#include "platform/core/Time.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::function<void(float)>& Observer() {
  static std::function<void(float)> observer;
  return observer;
}
}  // namespace

float Time::deltaTime() { return inFixed_ ? fixedDelta_ : delta_; }

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.f) {
    Log::Error("Time: refused time scale " + std::to_string(scale) + "; keeping " +
               std::to_string(scale_));
    return;
  }
  scale_ = scale;
  // Also runs when the new scale equals the old one.
  if (Observer()) Observer()(scale);
}

void Time::SetFixedDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.f) fixedDelta_ = seconds;
}

void Time::SetTimeScaleObserver(std::function<void(float)> observer) {
  Observer() = std::move(observer);
}

void Time::Reset() {
  unscaledDelta_ = delta_ = 0.f;
  fixedDelta_ = 0.02f;
  time_ = unscaledTime_ = fixedTime_ = 0.0;
  scale_ = 1.f;
  frame_ = 0;
  inFixed_ = false;
  fixedFraction_ = 0.f;
  Observer() = nullptr;
}

void Time::BeginFrame(float unscaledFrameTime) {
  ++frame_;
  unscaledDelta_ = unscaledFrameTime;
  // The scale is sampled here, so a later change affects the next frame's delta: 0.016 s at scale
  // 0.5 gives 0.008.
  delta_ = unscaledFrameTime * scale_;
  unscaledTime_ += unscaledFrameTime;
  time_ += delta_;
}

void Time::BeginFixedStep() { inFixed_ = true; }
void Time::EndFixedStep() {
  inFixed_ = false;
  fixedTime_ += fixedDelta_;
}

}  // namespace engine
