/*
 * Picks a target speed from the gun's state, moves the current speed towards it at a limited rate,
 * and adds the result to the rotor's angle each LateUpdate.
 */
#include "hero/BarrelSpin.h"

#include <algorithm>
#include <cmath>

#include "hero/MiniGun_FireScript_Handler.h"

namespace game {

namespace {
constexpr float kKickSeconds = 0.25f;
constexpr float kKickTurns = 1.2f;
}  // namespace

void BarrelSpin::Kick() { kick_ = kKickSeconds; }

void BarrelSpin::LateUpdate() {
  const MiniGun_FireScript_Handler& g = *gun;
  const float dt = engine::Time::deltaTime();
  float target = 0.f;
  if (g.firing)
    target = kFiringTurns;
  else if (g.onceAgain)
    target = kLockOnTurns;
  if (kick_ > 0.f) {
    kick_ -= dt;
    target = std::max(target, kKickTurns);
  }
  const float rate =
      target > speed_ ? kFiringTurns / kSpinUpSeconds : kFiringTurns / kSpinDownSeconds;
  speed_ =
      target > speed_ ? std::min(target, speed_ + rate * dt) : std::max(target, speed_ - rate * dt);
  // At 3 turns a second a 1/30 second frame would turn 36 degrees; it is held to 25, while speed_
  // stays at 3.
  angle_ = std::fmod(angle_ + std::min(speed_ * 360.f * dt, kMaxDegreesPerFrame), 360.f);
  rotor->SetLocalEulerAngles(glm::vec3(0.f, 0.f, angle_));
}

}  // namespace game
