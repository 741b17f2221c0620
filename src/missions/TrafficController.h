#pragma once
// On a trigger volume in front of a car: while the robot or an enemy stands in it the car holds
// still on its path and its wheels stop; when one leaves, the car drives on from where it
// stopped. Other colliders are ignored, and nothing is counted: the first to leave resumes the
// car until the next physics step finds another one still there.
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/spline/SplineMove.h"

namespace game {

class TrafficController : public engine::Component {
 public:
  engine::Ref<engine::SplineMove> car{"car"};
  std::vector<engine::Ref<engine::Animation>> wheelAnims;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static bool Halts(const engine::Collider& other);
  void Hold();
  void DriveOn();
};

}  // namespace game
