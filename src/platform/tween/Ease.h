#pragma once
// Easing curves for tweens: map linear progress 0..1 to eased progress (0 -> 0, 1 -> 1).
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
