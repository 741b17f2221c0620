/*
 * Relays the hero's sound cues to the shared SoundManager, looked up afresh on each call; with
 * none present the cue is dropped, not queued.
 */
#include "hero/HeroSound.h"

#include "audio/SoundManager.h"

namespace game {

void HeroSound::PlayFlyTakeOff() {
  if (auto* sm = SoundManager::instance.get()) sm->PlayFlyTakeOffSound();
}

void HeroSound::SetMiniGunFired(bool on) {
  if (auto* sm = SoundManager::instance.get()) sm->SetMiniGunFiredSound(on);
}

// Keeps no last state, so repeated calls with the same value are all forwarded.
void HeroSound::SetRocketFired(bool on) {
  if (auto* sm = SoundManager::instance.get()) sm->SetRocketFiredSound(on);
}

void HeroSound::PlayBlast(const glm::vec3& where) {
  if (auto* sm = SoundManager::instance.get()) sm->PlayBlastSoundAt(where);
}

}  // namespace game
