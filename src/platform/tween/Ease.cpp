/*
 * Maps progress to eased progress with one closed formula per curve. Input is clamped to 0..1
 * first, so callers may overshoot.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5: 2 * 0.25 on the left and 1 - 1/2 on the right.
      return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InSine:
      return 1.f - std::cos(t * pi / 2.f);
    case Ease::OutSine:
      return std::sin(t * pi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1.f) / 2.f;
    case Ease::InExpo:
      // The power alone would give about 0.001 at 0, so the start is pinned.
      return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
      // Likewise 1 - 2^-10 is about 0.999, short of the target.
      return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t <= 0.f || t >= 1.f) return t;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                      : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
  }
  // Reached for a value outside the enum, which is treated as linear.
  return t;
}

}  // namespace engine
