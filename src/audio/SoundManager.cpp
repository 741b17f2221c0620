/*
 * Plays the game's music and effects, each at one of two volumes the player sets. Most calls end
 * in Start or Switch, which look the source up and set its volume just before playing, so a volume
 * change reaches most sounds only at their next start. The mini gun, the rocket and enemy fire
 * follow rules of their own, partly steered by flags such as levelCompleted and playerDied.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/SavedValues.h"

namespace game {

// The manager that woke last is the one instance leads to. Both volumes are read here, before any
// sound uses them.
void SoundManager::Awake() {
  instance = this;
  musicValue = SavedValues::Read(saved::musicValue);
  soundValue = SavedValues::Read(saved::fxValue);
}

// May return null, so callers must check. The insert succeeds only the first time for a name, so a
// sound asked for every frame logs its missing source once.
engine::AudioSource* SoundManager::Resolve(const Source& source) {
  engine::AudioSource* s = source.get();
  if (!s && reportedMissing_.insert(source.name()).second) {
    engine::Log::Error("SoundManager on '" + gameObject().name() + "': audio source '" +
                       source.name() + "' is missing; that sound stays silent");
  }
  return s;
}

void SoundManager::Start(const Source& source, float volume) {
  if (auto* s = Resolve(source)) {
    s->SetVolume(volume);
    s->Play();
  }
}

// Off pauses the source rather than stopping it, and on calls Play even if the source is already
// playing.
void SoundManager::Switch(const Source& source, float volume, bool check) {
  if (check) {
    Start(source, volume);
  } else if (auto* s = Resolve(source)) {
    s->Pause();
  }
}

void SoundManager::musicValueChanged(float val) {
  // Must come before the clamp, which lets NaN through and would have it saved as the preference.
  if (!std::isfinite(val)) return;
  val = std::clamp(val, 0.f, 1.f);
  musicValue = val;
  engine::PlayerPrefs::SetFloat(MyPlayerPrefs::musicValue, val);
  // Only mm follows the slider while it plays; ss and gp keep their volume until they are next
  // switched on.
  if (auto* s = Resolve(mm)) s->SetVolume(val);
}

// Touches no source: a running engine or cut scene sound keeps its loudness until it is started
// again.
void SoundManager::soundValueChanged(float val) {
  if (!std::isfinite(val)) return;
  val = std::clamp(val, 0.f, 1.f);
  soundValue = val;
  engine::PlayerPrefs::SetFloat(MyPlayerPrefs::fxValue, val);
}

// Switching one track on does not silence another; the caller has to switch the old one off.
void SoundManager::SetMainMenuMusic(bool check) { Switch(mm, musicValue, check); }
void SoundManager::SetSelectionScreenMusic(bool check) { Switch(ss, musicValue, check); }
void SoundManager::SetGp(bool check) { Switch(gp, musicValue, check); }
// The warning beep, spark and robot-off sounds belong to the music mix, not the effects.
void SoundManager::PlayWarningBeepSound(bool check) { Switch(warningBeep, musicValue, check); }
void SoundManager::PlaySparkSound(bool check) { Switch(spark, musicValue, check); }
void SoundManager::PlayRobotOffSound(bool check) { Switch(robotOff, musicValue, check); }
// The cut scene, ignition and engine sounds can be switched off like music but take the effects
// volume.
void SoundManager::SetCutScene1(bool check) { Switch(cutScene1, soundValue, check); }
void SoundManager::SetCutScene2(bool check) { Switch(cutScene2, soundValue, check); }
void SoundManager::SetCutScene3(bool check) { Switch(cutScene3, soundValue, check); }
void SoundManager::SetCutScene4(bool check) { Switch(cutScene4, soundValue, check); }
void SoundManager::SetCutScene6(bool check) { Switch(cutScene6, soundValue, check); }
void SoundManager::SetCutScene7(bool check) { Switch(cutScene7, soundValue, check); }
void SoundManager::SetCutScene8(bool check) { Switch(cutScene8, soundValue, check); }
void SoundManager::SetCutScene9(bool check) { Switch(cutScene9, soundValue, check); }
void SoundManager::SetIgnitionFailureSound(bool check) {
  Switch(ignitionFailure, soundValue, check);
}
void SoundManager::SetCarEngineSound(bool check) { Switch(carEngine, soundValue, check); }

// The calls from here to PlayDeathSound only start a sound; none has an off.
void SoundManager::PlayButtonClickSound() { Start(buttonClickSound, soundValue); }
void SoundManager::PlayEnemyDieSound() { Start(enemyDieSound, soundValue); }
void SoundManager::PlayBlastSound() { Start(blastSound, soundValue); }
void SoundManager::PlayBlastSoundAt(const glm::vec3& where) {
  // Moves the source itself before it plays, and it stays there: a later PlayBlastSound without a
  // place sounds from the same spot.
  if (auto* s = Resolve(blastSound)) s->transform().SetPosition(where);
  PlayBlastSound();
}
void SoundManager::PlayStampSound() { Start(stampSound, soundValue); }
void SoundManager::PlayScrollSound() { Start(scrollSound, soundValue); }
void SoundManager::PlayClaimRewardSound() { Start(claimReward, soundValue); }
void SoundManager::PlaycoinSound() { Start(coinSound, soundValue); }
void SoundManager::PlayRobotDeathSound() { Start(robotDeath, soundValue); }
void SoundManager::PlayCarCrashSound() { Start(carCrash, soundValue); }
void SoundManager::PlayDialogueBoxSound() { Start(dialogueBox, soundValue); }
void SoundManager::PlayLevelCompleteSound() { Start(levelComplete, soundValue); }
void SoundManager::PlayLevelFailSound() { Start(levelFail, soundValue); }
void SoundManager::PlayOuchSound() { Start(ouch, soundValue); }
void SoundManager::PlayFlyTakeOffSound() { Start(flyTakeOff, soundValue); }
void SoundManager::PlayDeathSound() { Start(DeathSound, soundValue); }

void SoundManager::SetMiniGunFiredSound(bool check) {
  // Stands before both branches, so once levelCompleted is set an "off" is ignored as well as an
  // "on".
  if (levelCompleted) return;
  auto* s = Resolve(miniGunFireSound);
  if (!s) return;
  if (check) {
    // The gun loops while the trigger is held; a repeated "on" must not restart the loop.
    if (s->isPlaying()) return;
    // Set only when the loop starts, so a slider moved while the gun fires counts from the next
    // burst.
    s->SetVolume(soundValue);
    s->Play();
  } else {
    s->Stop();
  }
}

// The first "on" sets the flag and later ones do nothing while it stays set. "Off" stops the sound
// but leaves the flag alone, so it does not allow another start by itself.
void SoundManager::SetRocketFiredSound(bool check) {
  if (check) {
    if (playRocketSoundOnce) return;
    playRocketSoundOnce = true;
    Start(rocketFireSound, soundValue);
  } else if (auto* s = Resolve(rocketFireSound)) {
    s->Stop();
  }
}

// Silent once playerDied is set. Each shot gets a random pitch, so a burst does not sound like one
// sample repeated, and at zero volume no shot is started.
void SoundManager::PlayEnemyFireSound() {
  if (playerDied) return;
  auto* s = Resolve(enemyFireSound);
  if (!s) return;
  s->SetVolume(soundValue / kEnemyFireVolumeDivisor);
  s->SetPitch(engine::Random::Range(kEnemyFireMinPitch, kEnemyFireMaxPitch));
  // Shots overlap instead of restarting one another.
  if (s->volume() > 0.f) s->PlayOneShot(s->clip, kEnemyFireOneShotScale);
}

}  // namespace game
