#pragma once
// The kidnapping opening: the kidnappers' car pulls up, the victim is knocked down, the door
// slams and the car is gone; the victim is left lying for the rescue.
#include "platform/core/Core.h"

namespace engine {
class Animation;
class Animator;
class SplineMove;
}  // namespace engine

namespace game {

class KidnapedSceneHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"KidnapedSceneHandler",
                                                                "ShowLevelObjective"};

  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SplineMove> JokerCar{"JokerCar"};
  engine::Ref<engine::Animation> Anim{"Anim"};
  engine::Ref<engine::SceneObject> man{"man"};
  engine::Ref<engine::Animator> stableAnim{"stableAnim"};
  engine::Ref<engine::SceneObject> DummyMan{"DummyMan"};
  engine::Ref<engine::SceneObject> pickingSpot{"pickingSpot"};

  void Start() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace game
