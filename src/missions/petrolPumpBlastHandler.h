#pragma once
// The petrol-pump blast opening: the pump goes up, the car beside it is wrecked and a hurt
// person is left for the rescue. When the bomber reaches the end of its path the scene binds
// last_waypoint_event, which blows the bomber up and plays the blast once more.
#include "platform/core/Core.h"

namespace game {

class petrolPumpBlastHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"petrolPumpBlastHandler",
                                                                "ShowLevelObjective"};
  static constexpr float kSceneSeconds = 5.f;

  engine::Ref<engine::SceneObject> explosionParticles{"explosionParticles"};
  engine::Ref<engine::SceneObject> repairedCar{"repairedCar"};
  engine::Ref<engine::SceneObject> damagedCar{"damagedCar"};
  engine::Ref<engine::SceneObject> pickingSpot{"pickingSpot"};
  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SceneObject> exp_1{"exp_1"};
  engine::Ref<engine::SceneObject> bomber{"bomber"};

  void Awake() override;
  void Start() override;
  void last_waypoint_event();

 private:
  engine::Routine Blast();
};

}  // namespace game
