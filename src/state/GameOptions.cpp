/*
 * Passes option values to and from the preference store, keeps written floats inside their range
 * and raises the revision with each accepted write.
 */
#include "state/GameOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "state/SavedValues.h"

namespace game {

float GameOptions::Read(const Range& r) {
  return SavedValues::ReadFloat(r.key, r.defaultValue, r.min, r.max);
}

bool GameOptions::ReadFlag(const char* key) { return SavedValues::ReadFlag(key); }

void GameOptions::Write(const Range& r, float v) {
  // std::clamp would let NaN through, so non-finite values are dropped and the revision stays put.
  if (!std::isfinite(v)) return;
  engine::PlayerPrefs::SetFloat(r.key, std::clamp(v, r.min, r.max));
  ++revision_;
}

void GameOptions::WriteFlag(const char* key, bool on) {
  engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
  ++revision_;
}

void GameOptions::SetUiScale(float v) {
  Write(kUiScale, v);
  // Reads the stored value back, so the canvases get the clamped scale.
  ApplyUiScale();
}

void GameOptions::ApplyUiScale() { engine::Canvas::SetUserScale(UiScale()); }

float GameOptions::ToSlider(const Range& r, float value) {
  // An empty range gives 0 instead of dividing by zero; a UI scale of 1.25 in 1 to 1.5 gives 0.5.
  return r.max > r.min ? std::clamp((value - r.min) / (r.max - r.min), 0.f, 1.f) : 0.f;
}

float GameOptions::FromSlider(const Range& r, float t) {
  return r.min + std::clamp(t, 0.f, 1.f) * (r.max - r.min);
}

}  // namespace game
