#pragma once
// The hero robot's vitals and show pieces: health, the weapon objects shown when a level starts,
// the flight particles, and the robot's animation events (pick-up, person switch, landing)
// turned into the static events the gameplay hub listens to.
#include <vector>

#include "platform/core/Core.h"

namespace game {

class HeroControllerExtension : public engine::Component {
 public:
  using NormalizedHealth = void(float value);
  using PickedUpPerson = void();
  using SwitchPerson = void();
  using LandingEffect = void();
  using SetPosition = void();
  static inline engine::Event<NormalizedHealth> NormalizedHealthLeft{"HeroControllerExtension",
                                                                     "NormalizedHealthLeft"};
  static inline engine::Event<PickedUpPerson> HasPickedUpPerson{"HeroControllerExtension",
                                                                "HasPickedUpPerson"};
  static inline engine::Event<SwitchPerson> SwitchPersons{"HeroControllerExtension",
                                                          "SwitchPersons"};
  static inline engine::Event<LandingEffect> OnLandingEffect{"HeroControllerExtension",
                                                             "OnLandingEffect"};
  static inline engine::Event<SetPosition> OnSetPosition{"HeroControllerExtension",
                                                         "OnSetPosition"};

  float healthLeft = 100.f;
  float totalHealth = 100.f;
  engine::Ref<engine::SceneObject> miniGun{"miniGun"};
  engine::Ref<engine::SceneObject> rocketLauncher{"rocketLauncher"};
  std::vector<engine::Ref<engine::SceneObject>> flyParticles;

  // Enemy shots, through the hub. Ignored once the level has both ended and failed.
  void ApplyDamage(float damage);
  // Kills in battle levels, through the hub; capped at totalHealth.
  void AddHealth(float amount);
  float normalizeHealth() const;
  // Shows the minigun, then the rocket launcher.
  void ShowWeaponary();
  void SetFlyParticles(bool check);

  // Called by name from the robot's animation clips.
  void pickupAnimHandler();
  void HasPickedUp();
  void SwitchPersonInHand();
  void HandleLandingEffect();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
