#pragma once
// Ticks round the crosshair for a moment each time a round or a rocket of the robot hits an
// enemy, so a hit reads before the enemy's health does; a rocket's mark is bigger and stays a
// little longer. It only listens to the hit reports the hub turns into damage.
#include "platform/core/Core.h"

namespace game {

class HomingMissile_Launcher;

class HitMarker : public engine::Component {
 public:
  static constexpr float kBulletSeconds = 0.1f;
  static constexpr float kRocketSeconds = 0.3f;
  static constexpr float kBulletSize = 58.f;
  static constexpr float kRocketSize = 92.f;

  engine::Ref<engine::SceneObject> marker{"marker"};  // inactive until a hit

  int hits() const { return hits_; }
  bool showing() const { return left_ > 0.f; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void BulletsHit(engine::SceneObject* enemy);
  void RocketHit(engine::SceneObject* enemy, HomingMissile_Launcher* rocket);
  void Show(float seconds, float size);

  int hits_ = 0;
  float left_ = 0.f;
  float length_ = 0.f;
  float size_ = 0.f;
};

}  // namespace game
