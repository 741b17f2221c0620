#pragma once
// The ATM robbery opening: the cut-scene camera watches the robbers at the machine for five
// seconds, then the objective shows.
#include "platform/core/Core.h"

namespace game {

class atmhack_script : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"atmhack_script",
                                                                "ShowLevelObjective"};
  static constexpr float kSceneSeconds = 5.f;

  engine::Ref<engine::SceneObject> cutscene_camera{"cutscene_camera"};

  void OnEnable() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace game
