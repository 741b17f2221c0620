#include "hero/BlastFlash.h"

#include <algorithm>

#include "platform/render/PointLight.h"

namespace game {

void BlastFlash::Start() {
  if (!light) light = Get<engine::PointLight>();
  light->intensity = peakIntensity;
}

void BlastFlash::Update() {
  age_ += engine::Time::deltaTime();
  engine::PointLight& l = *light;
  const float left = 1.f - std::clamp(age_ / std::max(duration, 1e-3f), 0.f, 1.f);
  // Falls fast at first, as a flash does, then glows out.
  l.intensity = peakIntensity * left * left;
  if (left <= 0.f) {
    l.SetEnabled(false);
    SetEnabled(false);
  }
}

}  // namespace game
