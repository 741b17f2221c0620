#pragma once
// What a player sees of the minigun while it fires: a flash at the barrel's end, tracer rounds
// flying to where the aim line lands and sparks thrown off there. It only watches the gun's
// firing state and aim point; the gun's own logic knows nothing of it.
#include "platform/core/Core.h"

namespace engine {
class ParticleSystem;
class PointLight;
}  // namespace engine

namespace game {

class MiniGun_FireScript_Handler;

class GunFireEffects : public engine::Component {
 public:
  // Rounds per second drawn as tracers (the gun reports a hit every frame; a tracer for each
  // would be a solid beam).
  static constexpr float kTracerRate = 24.f;

  engine::Ref<MiniGun_FireScript_Handler> gun{"gun"};
  engine::Ref<engine::Transform> muzzle{"muzzle"};  // the barrel's end
  engine::Ref<engine::ParticleSystem> muzzleFlash{"muzzleFlash"};
  engine::Ref<engine::ParticleSystem> tracers{"tracers"};
  engine::Ref<engine::ParticleSystem> impact{"impact"};
  // Lights the barrel, the robot's arm and what is near for a moment with each round drawn.
  engine::Ref<engine::PointLight> flashLight{"flashLight"};
  static constexpr float kFlashIntensity = 1.8f;
  static constexpr float kFlashSeconds = 0.05f;

  void LateUpdate() override;

 private:
  void Light(float dt, int rounds);

  float tracerDebt_ = 0.f;
  float lightLeft_ = 0.f;
  bool wasFiring_ = false;
};

}  // namespace game
