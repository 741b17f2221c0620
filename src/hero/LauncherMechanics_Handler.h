#pragma once
// The robot's rocket launcher: one homing missile per press of the rocket button, launched a
// second after the press, then the button is locked for ten seconds.
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Core.h"

namespace game {

class LauncherMechanics_Handler : public engine::Component {
 public:
  using SetRocketFireButton = void(bool check);
  // false when a missile has been ordered, true when the button may be used again.
  static inline engine::Event<SetRocketFireButton> SetRocketButton{"LauncherMechanics_Handler",
                                                                   "SetRocketButton"};

  static constexpr float kLaunchDelay = 1.f;
  static constexpr float kButtonLockTime = 10.f;

  engine::Ref<engine::SceneObject> rocketSpawn_Point{"rocketSpawn_Point"};
  engine::Prefab rocket;
  // The missile template's own rotation, which every copy keeps.
  glm::quat rocketRotation{1.f, 0.f, 0.f, 0.f};

  // From the hub, when the HUD's rocket button is pressed.
  void rocketLauncher_Clicked();

 private:
  engine::Routine ButtonTimer();
  engine::Routine Launch();
};

}  // namespace game
