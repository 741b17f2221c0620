#include "hero/GunSound.h"

#include "audio/SoundManager.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"

namespace game {

void GunSound::LateUpdate() {
  const MiniGun_FireScript_Handler& g = *gun;
  const bool locking = g.onceAgain && !g.firing;
  if (locking && !wasLocking_) Cue(engine::ClipSynth::kMinigunSpinUp, false);
  // The loop stops at once when the line meets a non-enemy; the barrels take a moment.
  if (wasFiring_ && !g.firing) Cue(engine::ClipSynth::kMinigunWindDown, false);
  wasLocking_ = locking;
  wasFiring_ = g.firing;
}

void GunSound::PlayDryFire() { Cue(engine::ClipSynth::kDryFire, true); }

void GunSound::PlayWeaponSwap() { Cue(engine::ClipSynth::kWeaponSwap, true); }

void GunSound::Cue(std::string_view clip, bool oneShot) {
  SoundManager* sm = SoundManager::instance.get();
  // A finished level keeps the firing loop going (it can no longer be stopped); a wind-down
  // over it would only muddle it.
  if (!sm || sm->levelCompleted) return;
  engine::AudioSource& s = *source;
  s.SetVolume(sm->soundValue);
  if (oneShot) {
    s.PlayOneShot(engine::ClipSynth::Get(clip));
    return;
  }
  s.clip = engine::ClipSynth::Get(clip);
  s.loop = false;
  s.Play();
  lastCue_ = clip;
}

}  // namespace game
