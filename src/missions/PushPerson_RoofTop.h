#pragma once
// The push-from-a-roof opening: a man is pushed off a roof and falls; he is left lying below for
// the rescue.
#include "platform/core/Core.h"

namespace game {

class PushPerson_RoofTop : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"PushPerson_RoofTop",
                                                                "ShowLevelObjective"};
  static constexpr float kBeforePush = 1.f;
  static constexpr float kFallSeconds = 4.f;

  engine::Ref<engine::SceneObject> man{"man"};
  engine::Ref<engine::SceneObject> cutscene_camera{"cutscene_camera"};
  engine::Ref<engine::SceneObject> pickingSpot{"pickingSpot"};
  engine::Ref<engine::SceneObject> DummyMan{"DummyMan"};

  void OnEnable() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace game
