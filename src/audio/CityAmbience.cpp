/*
 * Loops a city clip at the effects volume times a share that moves between the cover level and the
 * play level. Update applies the volume every frame, even when the share is at rest, so a moved
 * slider is heard at once.
 */
#include "audio/CityAmbience.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "state/GameConstants.h"
#include "state/SavedValues.h"

namespace game {

CityAmbience& CityAmbience::Build(engine::SceneObject& host, bool sinksInPlay) {
  auto& s = host.Add<engine::AudioSource>();
  s.clip = engine::ClipSynth::Get(engine::ClipSynth::kCityAmbience);
  s.loop = true;
  s.feedback = true;
  auto& a = host.Add<CityAmbience>();
  a.source = s;
  a.sinksInPlay = sinksInPlay;
  return a;
}

bool CityAmbience::LevelAhead() {
  return GameConstants::PlayLevel && !GameConstants::TakeToSs && !GameConstants::takeToMm;
}

float CityAmbience::EffectsVolume() {
  if (SoundManager* sm = SoundManager::instance.get()) return sm->soundValue;
  return SavedValues::Read(saved::fxValue);
}

// Takes the target share directly, with no fade, and sets the volume before the source starts.
void CityAmbience::Start() {
  share_ = sinksInPlay && engine::PlayGate::begun() ? kInPlay : kUnderCover;
  Apply();
  if (engine::AudioSource* s = source.get()) s->Play();
}

void CityAmbience::Update() {
  const float target = sinksInPlay && engine::PlayGate::begun() ? kInPlay : kUnderCover;
  // Real time: the pause dialog's near-stopped clock would hold a fade half-way.
  const float step = engine::Time::unscaledDeltaTime() * (kUnderCover - kInPlay) / kFadeSeconds;
  // Moves either way and stops exactly on the target. The full way from 0.6 to 0.2 takes 1.5 s,
  // about 0.0044 per frame at 60 frames a second.
  share_ = share_ < target ? std::min(target, share_ + step) : std::max(target, share_ - step);
  Apply();
}

void CityAmbience::Apply() {
  if (engine::AudioSource* s = source.get()) s->SetVolume(EffectsVolume() * share_);
}

}  // namespace game
