#pragma once
// The traffic accident opening: a slow car pulls out into a fast one; after the crash the wreck
// and an injured person are left for the rescue.
#include "platform/core/Core.h"

namespace game {

class AccidentHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"AccidentHandler",
                                                                "ShowLevelObjective"};
  // The crash sound comes this long before the impact.
  static constexpr float kCrashSoundLead = 0.5f;
  static constexpr float kAfterImpactSeconds = 1.f;

  engine::Ref<engine::SceneObject> fastCar{"fastCar"};
  engine::Ref<engine::SceneObject> slowCar{"slowCar"};
  engine::Ref<engine::SceneObject> hitParticle{"hitParticle"};
  engine::Ref<engine::SceneObject> dyingPerson{"dyingPerson"};
  engine::Ref<engine::SceneObject> damagedCar{"damagedCar"};
  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SceneObject> dummySpot{"dummySpot"};
  float timeDelay = 1.f;
  float timeOfHit = 2.f;

  void OnEnable() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace game
