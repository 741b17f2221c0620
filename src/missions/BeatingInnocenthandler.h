#pragma once
// The beating opening: two thugs beat an innocent man under the cut-scene camera; then they are
// gone and the man waits at the pick-up point. On a fighting level the fighter's camera is
// hidden while the scene plays.
#include "platform/core/Core.h"

namespace engine {
class Animator;
}

namespace game {

class BeatingInnocenthandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"BeatingInnocenthandler",
                                                                "ShowLevelObjective"};

  engine::Ref<engine::SceneObject> man{"man"};
  engine::Ref<engine::Animator> Anim{"Anim"};
  engine::Ref<engine::SceneObject> terrorist{"terrorist"};
  engine::Ref<engine::SceneObject> terrorist1{"terrorist1"};
  engine::Ref<engine::SceneObject> pickingSpot{"pickingSpot"};
  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SceneObject> thirdPersonCamera{"thirdPersonCamera"};

  void Start() override;

 private:
  engine::Routine PlayScene();
  void PlayTerrorist(const char* clip);
};

}  // namespace game
