#pragma once
// The answer to FIRE pressed with no enemy under the crosshair. The minigun fires by itself
// when its aim rests on an enemy, so the button does nothing to it; a press must still never
// meet silence: the crosshair sends out a ring, the barrels click and turn and stop, and the
// first few times a line says why. It only reads the gun; what the gun does stays the same.
#include "platform/core/Core.h"

namespace engine {
class Image;
}

namespace game {

class BarrelSpin;
class GunSound;
class MiniGun_FireScript_Handler;

class DryFireCue : public engine::Component {
 public:
  static constexpr const char* kHintText = "aim at an enemy: the gun fires by itself";
  // The hint is shown for the first few dry presses of a run of the game (not kept in the
  // store: by the next start the player knows, or the hint comes back to say it again).
  static constexpr int kHintTimes = 3;
  static constexpr float kHintSeconds = 2.6f;
  static constexpr float kPulseSeconds = 0.35f;
  static inline int hintsShown = 0;

  engine::Ref<MiniGun_FireScript_Handler> gun{"gun"};
  engine::Ref<engine::Image> pulse{"pulse"};      // a ring in the crosshair
  engine::Ref<engine::SceneObject> hint{"hint"};  // the line of text, inactive until needed
  engine::Ref<GunSound> sound{"sound"};
  engine::Ref<BarrelSpin> barrel{"barrel"};

  // The fire button went down.
  void FirePressed();
  // The gun has nothing to shoot at: it neither fires nor locks on.
  bool NothingToShoot() const;
  int dryPresses() const { return dryPresses_; }
  bool pulsing() const { return pulseTime_ >= 0.f; }

  void LateUpdate() override;

 private:
  int dryPresses_ = 0;
  float pulseTime_ = -1.f;
  float hintLeft_ = 0.f;
};

}  // namespace game
