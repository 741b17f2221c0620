#pragma once
// A two-stage gang level. The opening shows fleeing criminals shooting a civilian; the player
// carries the wounded civilian to the drop point; then a fade to black brings the criminals and a
// second civilian into play. Once the criminals are dead the hub calls ShowPickingPosition and the
// second civilian is carried to the destination.
#include <glm/vec4.hpp>

#include "platform/core/Core.h"

namespace engine {
class Image;
}

namespace game {

class TriosLevelHandler : public engine::Component {
 public:
  using ShowObjective = void();
  using PickingUpPosition = void(engine::Transform* pickPoint);
  using ExitPickingPosition = void();
  static inline engine::Event<ShowObjective> ShowLevelObjective{"TriosLevelHandler",
                                                                "ShowLevelObjective"};
  static inline engine::Event<PickingUpPosition> SetPickUpPosition{"TriosLevelHandler",
                                                                   "SetPickUpPosition"};
  static inline engine::Event<ExitPickingPosition> OnExitPickingPosition{"TriosLevelHandler",
                                                                         "OnExitPickingPosition"};

  static constexpr float kDelayOffset = 2.5f;
  static constexpr float kShotSeconds = 1.f;
  static constexpr float kRunSeconds = 1.5f;
  static constexpr float kFadeStartSeconds = 0.5f;
  static constexpr float kBlackSeconds = 1.f;

  engine::Ref<engine::SceneObject> cutSceneCam{"cutSceneCam"};
  engine::Ref<engine::SceneObject> dummyCriminals{"dummyCriminals"};
  engine::Ref<engine::SceneObject> dummyCivilians{"dummyCivilians"};
  engine::Ref<engine::SceneObject> realCriminals{"realCriminals"};
  engine::Ref<engine::SceneObject> realCivilian{"realCivilian"};
  engine::Ref<engine::SceneObject> pickingPosition1{"pickingPosition1"};
  engine::Ref<engine::SceneObject> realCivilian2{"realCivilian2"};
  engine::Ref<engine::SceneObject> pickingPosition2{"pickingPosition2"};
  float delayTime = 5.f;
  engine::Ref<engine::Image> blackImage{"blackImage"};
  float fadeAmount = 0.1f;
  float fadeDelay = 0.05f;
  glm::vec4 temp{0.f, 0.f, 0.f, 0.f};

  void Awake() override;
  void OnEnable() override;

  // The first civilian has been dropped: the second stage starts.
  void ShowCriminals();
  void ShowPickingPosition();

 private:
  engine::Routine PlayOpening();
  engine::Routine Fade();
  void RunAway(std::size_t child);
};

}  // namespace game
