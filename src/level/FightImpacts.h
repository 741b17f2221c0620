#pragma once
// The sound and sight of a fist fight, on each fighter of a fighting level: a swish when it
// throws a punch, and when one lands a thump and a flash of light and sparks on the one it
// hits. The sounds play from the fighter (3D, at the effects volume); the rules of the fight
// do not see any of it.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace engine {
class AudioSource;
class MeleeCharacter;
class ParticleSystem;
class PointLight;
}  // namespace engine

namespace game {

class FightImpacts : public engine::Component {
 public:
  // Where on the victim a blow lands, above its feet.
  static constexpr float kChestHeight = 1.25f;

  engine::Ref<engine::AudioSource> voice{"voice"};
  engine::Ref<engine::ParticleSystem> sparks{"sparks"};
  engine::Ref<engine::PointLight> flash{"flash"};
  float flashIntensity = 3.f;
  float flashTime = 0.12f;

  int impactsShown() const { return impacts_; }

  // Adds the voice, sparks and flash to the fighter and listens to its punches.
  static FightImpacts& Equip(engine::SceneObject& fighter);

  void Awake() override;
  void Update() override;

 private:
  void Thrown();
  void Landed(engine::MeleeCharacter* victim);
  void Play(bool hit);

  float flashLeft_ = 0.f;
  int impacts_ = 0;
};

}  // namespace game
