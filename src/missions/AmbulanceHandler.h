#pragma once
// The ambulance run opening: the ambulance stutters twice and breaks down; its patient and
// driver get out and the patient must be carried on to the hospital.
#include "platform/core/Core.h"

namespace engine {
class SplineMove;
}

namespace game {

class AmbulanceHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"AmbulanceHandler",
                                                                "ShowLevelObjective"};
  static constexpr float kDriveSeconds = 5.f;
  static constexpr float kStutterPause = 0.2f;
  static constexpr float kStutterSeconds = 0.4f;
  static constexpr float kStandSeconds = 3.f;

  engine::Ref<engine::SplineMove> ambulance{"ambulance"};
  engine::Ref<engine::SceneObject> dummyAmbulance{"dummyAmbulance"};
  engine::Ref<engine::SceneObject> patient{"patient"};
  engine::Ref<engine::SceneObject> ambulanceDriver{"ambulanceDriver"};
  engine::Ref<engine::SceneObject> pickingSpot{"pickingSpot"};
  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};

  void Start() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace game
