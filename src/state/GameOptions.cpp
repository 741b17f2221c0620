/*
 * Reads and writes the options through the preference store, checking ranges in both directions: a
 * bad stored value reads as the default, while a write is clamped. Writes also bump the revision
 * that components watch.
 */
#include "state/GameOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"

namespace game {

float GameOptions::Read(const Range& r) {
  const float v = engine::PlayerPrefs::GetFloat(r.key, r.defaultValue);
  // The finite test comes first because NaN fails both range comparisons and would pass as valid.
  if (!std::isfinite(v) || v < r.min || v > r.max) {
    engine::Log::Warning(std::string("options: \"") + r.key + "\" holds " + std::to_string(v) +
                         ", outside its range; using the default");
    return r.defaultValue;
  }
  return v;
}

bool GameOptions::ReadFlag(const char* key) {
  // Anything but exactly 1 reads as off, so a stored 2 is false.
  const int v = engine::PlayerPrefs::GetInt(key, 0);
  return v == 1;
}

void GameOptions::Write(const Range& r, float v) {
  // std::clamp would let NaN through, so the old value stays and the revision does not move.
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
  ApplyUiScale();
}

void GameOptions::ApplyUiScale() { engine::Canvas::SetUserScale(UiScale()); }

float GameOptions::ToSlider(const Range& r, float value) {
  // A UI scale of 1.25 in 1 to 1.5 gives 0.5; an empty range gives 0 instead of dividing by zero.
  return r.max > r.min ? std::clamp((value - r.min) / (r.max - r.min), 0.f, 1.f) : 0.f;
}

float GameOptions::FromSlider(const Range& r, float t) {
  return r.min + std::clamp(t, 0.f, 1.f) * (r.max - r.min);
}

}  // namespace game
