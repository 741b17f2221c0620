#pragma once
// Keeps the minigun's crosshair on the screen point where the gun's aim line ends, and shows it
// whenever the gun is out and the weapon controls are up (the HUD hides it each time it shows
// the controls; this brings it back). The gun itself switches the green, red, scanning and
// locked marks inside it.
#include "platform/core/Core.h"

namespace game {

class MiniGun_FireScript_Handler;

class AimReticle : public engine::Component {
 public:
  engine::Ref<MiniGun_FireScript_Handler> gun{"gun"};
  engine::Ref<engine::SceneObject> reticle{"reticle"};
  // A control that is up exactly while the weapons may be used (the fire button).
  engine::Ref<engine::SceneObject> weaponControl{"weaponControl"};

  void LateUpdate() override;
};

}  // namespace game
