#include "hero/WeaponSwapMotion.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "hero/GunSound.h"

namespace game {

void WeaponSwapMotion::RememberRest() {
  if (hasRest_) return;
  engine::Transform& t = *model;
  restPosition_ = t.localPosition();
  restRotation_ = t.localRotation();
  hasRest_ = true;
}

void WeaponSwapMotion::Swap() {
  RememberRest();
  // A press during a swap starts it again from the fold: the motion never jumps.
  if (!swapping()) time_ = 0.f;
  ++swaps_;
  if (GunSound* s = sound.get()) s->PlayWeaponSwap();
}

void WeaponSwapMotion::LateUpdate() {
  if (!swapping()) return;
  engine::Transform& t = *model;
  time_ += engine::Time::deltaTime();
  if (time_ >= kSeconds) {
    time_ = -1.f;
    t.SetLocalPosition(restPosition_);
    t.SetLocalRotation(restRotation_);
    return;
  }
  // Down fast, a beat folded, then up again.
  const float p = time_ / kSeconds;
  constexpr float kQuarter = 1.5707964f;
  const float down = p < 0.35f ? std::sin(p / 0.35f * kQuarter)
                               : (p < 0.5f ? 1.f : std::cos((p - 0.5f) / 0.5f * kQuarter));
  t.SetLocalPosition(restPosition_ + glm::vec3(0.f, -kSink * down, 0.f));
  t.SetLocalRotation(restRotation_ *
                     glm::angleAxis(glm::radians(kFoldDegrees * down), glm::vec3(1.f, 0.f, 0.f)));
}

}  // namespace game
