#pragma once
// The minigun's sounds beside its firing loop (which the sound manager plays): the barrels
// spinning up during the lock-on, winding down when a burst ends, the dry click of a trigger
// pulled with nothing to shoot, and the servo of a weapon change. They answer the player and
// change nothing in the game, so they play on a feedback source of their own at the effects
// volume; a scene without a sound manager plays none, as with every other sound.
#include <string_view>

#include "platform/core/Core.h"

namespace engine {
class AudioSource;
}

namespace game {

class MiniGun_FireScript_Handler;

class GunSound : public engine::Component {
 public:
  engine::Ref<MiniGun_FireScript_Handler> gun{"gun"};
  engine::Ref<engine::AudioSource> source{"source"};

  void PlayDryFire();
  void PlayWeaponSwap();

  // What the main voice last started (tests and tools).
  std::string_view lastCue() const { return lastCue_; }

  void LateUpdate() override;

 private:
  void Cue(std::string_view clip, bool oneShot);

  bool wasFiring_ = false;
  bool wasLocking_ = false;
  std::string_view lastCue_;
};

}  // namespace game
