#pragma once
// Turns the minigun's barrel cluster (its model's "Rotor" joint) the way a real one turns: it
// spins up during the lock-on, runs at speed while the gun fires and runs down over about a
// second when it stops; a dry trigger pull gives it a short kick. It lays its angle over the
// barrel clip's pose each frame, so the clip the gun plays and stops keeps its place.
#include "platform/core/Core.h"

namespace game {

class MiniGun_FireScript_Handler;

class BarrelSpin : public engine::Component {
 public:
  static constexpr float kFiringTurns = 3.f;   // turns a second at full speed
  static constexpr float kLockOnTurns = 1.5f;  // while the lock-on runs
  static constexpr float kSpinUpSeconds = 0.35f;
  static constexpr float kSpinDownSeconds = 1.1f;
  // A frame never turns the six barrels by more than this, or at a low frame rate the cluster
  // would seem to stand or run backwards.
  static constexpr float kMaxDegreesPerFrame = 25.f;

  engine::Ref<MiniGun_FireScript_Handler> gun{"gun"};
  engine::Ref<engine::Transform> rotor{"rotor"};

  // A short spin that stops again (the trigger pulled with nothing to shoot).
  void Kick();
  float turnsPerSecond() const { return speed_; }
  float angle() const { return angle_; }

  void LateUpdate() override;

 private:
  float speed_ = 0.f;
  float angle_ = 0.f;
  float kick_ = 0.f;  // seconds of kick left
};

}  // namespace game
