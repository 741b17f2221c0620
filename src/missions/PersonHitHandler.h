#pragma once
// The person-hit opening: a pedestrian walks out into the road and is hit by a car; the injured
// pedestrian is left for the rescue. The street's traffic car is held back until play starts.
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Animation;
class Animator;
class SplineMove;
}  // namespace engine

namespace game {

class PersonHitHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"PersonHitHandler",
                                                                "ShowLevelObjective"};
  static constexpr float kAfterHitSeconds = 6.f;

  engine::Ref<engine::SceneObject> walkingPerson{"walkingPerson"};
  engine::Ref<engine::SplineMove> walkingPersonMovement{"walkingPersonMovement"};
  engine::Ref<engine::Animator> walk{"walk"};
  float walkingDelay = 1.f;
  float hitDelay = 2.f;
  std::vector<engine::Ref<engine::Animation>> wheelAnims;
  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SceneObject> pickingSpot{"pickingSpot"};
  engine::Ref<engine::SceneObject> realInjuredPerson{"realInjuredPerson"};
  engine::Ref<engine::SceneObject> trafficCar{"trafficCar"};

  void Awake() override;
  void Start() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace game
