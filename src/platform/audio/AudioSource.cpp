/*
 * Drives the mixer voices belonging to one scene object. The source stores only voice ids and its
 * own volume and pitch; whether a voice still sounds is asked of the installed mixer each time.
 * Starting a voice and SetVolume both multiply the volume by the distance gain, and one-shots add
 * their own scale.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClock.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

// Works out the rolloff, then moves from full volume towards it by the blend. With near 1 and
// distance 4, the logarithmic gain is 0.25, and a blend of 0.5 makes it 0.625. Past far the gain
// stops falling. The floor under near keeps the division away from zero.
float AudioSpatial::Gain(float distance) const {
  const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.f, 1.f) : 0.f;
  if (blend <= 0.f || !std::isfinite(distance)) return 1.f;
  const float near = std::max(minDistance, 1e-3f);
  const float far = std::max(maxDistance, near);
  const float d = std::clamp(distance, near, far);
  const float g = rolloff == AudioRolloff::Linear
                      ? (far > near ? 1.f - (d - near) / (far - near) : 1.f)
                      : near / d;  // halves with each doubling of the distance past near
  return 1.f + (std::clamp(g, 0.f, 1.f) - 1.f) * blend;
}

// Nothing is stored, so calling SetVolume with an unchanged value brings sounding voices up to
// date with a new distance.
float AudioSource::distanceGain() const {
  if (spatial.spatialBlend <= 0.f) return 1.f;
  const AudioListener* listener = AudioListener::Current();
  if (!listener) return 1.f;
  return spatial.Gain(
      glm::distance(listener->transform().position(), transform().position()));
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) return;
  volume_ = std::clamp(volume, 0.f, 1.f);
  AudioMixer& mixer = Audio::mixer();
  const float gain = distanceGain();
  if (main_ != kNoVoice) mixer.SetVolume(main_, volume_ * gain);
  // Each one-shot keeps its own scale so that it survives volume changes: volume 0.5, scale 0.5
  // and gain 0.5 give 0.125.
  for (const OneShot& s : oneShots_) mixer.SetVolume(s.voice, volume_ * s.scale * gain);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) return;
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  AudioMixer& mixer = Audio::mixer();
  if (main_ != kNoVoice) mixer.SetPitch(main_, pitch_);
  for (const OneShot& s : oneShots_) mixer.SetPitch(s.voice, pitch_);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + gameObject().name() + "': cannot " + what +
               " while disabled or inactive");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioMixer& mixer = Audio::mixer();
  // The old voice ends before the clip is looked at, so Play without a clip still silences the
  // main voice.
  if (main_ != kNoVoice) mixer.Stop(main_);
  main_ = kNoVoice;
  if (!clip) {
    Log::Debug("AudioSource on '" + gameObject().name() + "': Play without a clip");
    return;
  }
  AudioClock::Ensure();
  main_ = mixer.Play(clip, volume_ * distanceGain(), pitch_, loop);
  if (main_ != kNoVoice) Audio::NotifyStart(*this, false);
}

// The old id is overwritten without a Stop because its voice ended with the old mixer. The clip
// starts from its beginning, and the start observer is not told.
void AudioSource::RestartOnNewMixer() {
  main_ = clip ? Audio::mixer().Play(clip, volume_ * distanceGain(), pitch_, loop) : kNoVoice;
}

// One-shots pause too, though isPaused answers for the main voice alone.
void AudioSource::Pause() {
  AudioMixer& mixer = Audio::mixer();
  if (main_ != kNoVoice) mixer.Pause(main_);
  for (const OneShot& s : oneShots_) mixer.Pause(s.voice);
}

void AudioSource::UnPause() {
  AudioMixer& mixer = Audio::mixer();
  if (main_ != kNoVoice) mixer.Resume(main_);
  for (const OneShot& s : oneShots_) mixer.Resume(s.voice);
}

void AudioSource::Stop() {
  AudioMixer& mixer = Audio::mixer();
  if (main_ != kNoVoice) mixer.Stop(main_);
  main_ = kNoVoice;
  for (const OneShot& s : oneShots_) mixer.Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const ClipPtr& oneShotClip, float volumeScale) {
  if (!oneShotClip || !std::isfinite(volumeScale)) return;
  if (!CanPlay("play a one-shot")) return;
  // Dropping ended voices before each new one keeps the list from growing with every shot fired.
  PruneOneShots();
  const float scale = std::clamp(volumeScale, 0.f, 1.f);
  AudioClock::Ensure();
  const VoiceId voice = Audio::mixer().Play(oneShotClip, volume_ * scale * distanceGain(), pitch_, false);
  // A shot that found no channel is neither kept nor reported to the observer.
  if (voice == kNoVoice) return;
  oneShots_.push_back({voice, scale});
  Audio::NotifyStart(*this, true);
}

// Paused voices stay listed, or UnPause could no longer reach them. The list is mutable so that
// the const oneShotCount can prune it.
void AudioSource::PruneOneShots() const {
  const AudioMixer& mixer = Audio::mixer();
  std::erase_if(oneShots_, [&](const OneShot& s) {
    return !mixer.IsPlaying(s.voice) && !mixer.IsPaused(s.voice);
  });
}

bool AudioSource::isPlaying() const {
  const AudioMixer& mixer = Audio::mixer();
  if (main_ != kNoVoice && mixer.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return mixer.IsPlaying(s.voice); });
}

bool AudioSource::isPaused() const { return main_ != kNoVoice && Audio::mixer().IsPaused(main_); }

float AudioSource::time() const { return main_ == kNoVoice ? 0.f : Audio::mixer().Position(main_); }

int AudioSource::oneShotCount() const {
  PruneOneShots();
  return static_cast<int>(oneShots_.size());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Stopping again after OnDisable is harmless, since Stop forgets its ids.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
