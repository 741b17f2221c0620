#pragma once
// How long a fade to black and back takes. The openings' fades step the alpha by a fixed amount
// up past kFadeInEnd and back down below kFadeOutEnd, waiting between steps; a tiny step would
// leave the player in front of a black screen for good, so content is held to a bound.
#include <algorithm>
#include <cmath>

namespace game::missions {

// Fades stop when the alpha passes these bounds.
inline constexpr float kFadeInEnd = 0.9f;
inline constexpr float kFadeOutEnd = 0.01f;
// The longest a fade's steps may take, in and out together.
inline constexpr double kLongestFadeSeconds = 10.0;
// Each step waits at least one frame, however short its delay.
inline constexpr double kShortestStepSeconds = 1.0 / 60.0;
// The most steps a fade may take whatever its delay.
inline constexpr double kMostFadeSteps = kLongestFadeSeconds / kShortestStepSeconds;

// Steps of one fade in and out with this alpha change per step (which must be above 0).
inline double FadeSteps(double amount) {
  const double in = std::floor(kFadeInEnd / amount) + 1.0;
  const double top = in * amount;
  const double out = std::max(0.0, std::floor((top - kFadeOutEnd) / amount) + 1.0);
  return in + out;
}

// Seconds the steps of one fade in and out take.
inline double FadeSeconds(double amount, double delay) {
  return FadeSteps(amount) * std::max(delay, kShortestStepSeconds);
}

}  // namespace game::missions
