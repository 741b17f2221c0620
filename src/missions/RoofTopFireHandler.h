#pragma once
// The roof-top fire opening: a building burns while an ambulance and a fire engine arrive; then
// the vehicles stand at the scene with their crews and a victim waits at the pick-up point.
#include "platform/core/Core.h"

namespace game {

class RoofTopFireHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"RoofTopFireHandler",
                                                                "ShowLevelObjective"};

  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SceneObject> dummyAmbulance{"dummyAmbulance"};
  engine::Ref<engine::SceneObject> dummyFireCar{"dummyFireCar"};
  engine::Ref<engine::SceneObject> realAmbulance{"realAmbulance"};
  engine::Ref<engine::SceneObject> realFireCar{"realFireCar"};
  engine::Ref<engine::SceneObject> characters{"characters"};
  engine::Ref<engine::SceneObject> pickingPoint{"pickingPoint"};
  float delay = 5.f;

  void Start() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace game
