#pragma once
// The weapon change the GUN button asks for, as the player sees it: the minigun's model folds
// down into its mount and swings back up ready, with the servo's sound. Only the model moves;
// the gun's own object (and with it the aim line) stays where it is, so nothing the gun does
// changes.
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Core.h"

namespace game {

class GunSound;

class WeaponSwapMotion : public engine::Component {
 public:
  static constexpr float kSeconds = 0.45f;
  static constexpr float kFoldDegrees = 75.f;  // pitch, down
  static constexpr float kSink = 0.22f;        // units down into the mount

  engine::Ref<engine::Transform> model{"model"};
  engine::Ref<GunSound> sound{"sound"};

  void Swap();
  bool swapping() const { return time_ >= 0.f; }
  int swaps() const { return swaps_; }

  void LateUpdate() override;

 private:
  void RememberRest();

  float time_ = -1.f;  // seconds into the swap; below 0 when none runs
  int swaps_ = 0;
  bool hasRest_ = false;
  glm::vec3 restPosition_{0.f};
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
