#pragma once
// The heist opening: criminals (scripted doubles) rob the place under the cut-scene camera; on a
// dual level an officer is shot. Then the playable criminals take over and the objective shows.
// After the kills of a dual level the hub calls ShowPickingPosition to lead on to the rescue.
#include "platform/core/Core.h"

namespace engine {
class Animation;
}

namespace game {

class HiestHandler : public engine::Component {
 public:
  using ShowObjective = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"HiestHandler",
                                                                "ShowLevelObjective"};

  // The opening's first part lasts delayTime - 2.5 s; the whole scene delayTime + 1.5 s.
  static constexpr float kDelayOffset = 2.5f;
  static constexpr float kShotSeconds = 4.f;

  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SceneObject> dummyCriminals{"dummyCriminals"};
  engine::Ref<engine::SceneObject> realCriminals{"realCriminals"};
  engine::Ref<engine::SceneObject> dummyOfficers{"dummyOfficers"};
  engine::Ref<engine::SceneObject> realOfficers{"realOfficers"};
  engine::Ref<engine::Animation> OfficerToDie{"OfficerToDie"};
  engine::Ref<engine::SceneObject> pickingPosition{"pickingPosition"};
  engine::Ref<engine::SceneObject> exp_1{"exp_1"};
  engine::Ref<engine::SceneObject> exp_2{"exp_2"};
  float delayTime = 2.5f;
  bool isDualLevel = false;

  void Awake() override;
  void OnEnable() override;

  void ShowPickingPosition();
  void LastWaypointEvent();
  // The cut-scene sound of the level being played.
  static void SetSound(bool check);

 private:
  engine::Routine PlayScene();
};

}  // namespace game
