#pragma once
// A sound emitter on a scene object: one main voice started by Play, plus any number of
// overlapping one-shots. Volume and pitch changes reach the voices already sounding; the clip
// and the loop flag are read when Play starts the main voice. Disabling or destroying the
// component silences it.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

namespace engine {

enum class AudioRolloff { Logarithmic, Linear };

// 3D settings kept as scene data; the mixers play everything in 2D.
struct AudioSpatial {
  float spatialBlend = 0.f;  // 0: 2D, 1: fully 3D
  float minDistance = 1.f;
  float maxDistance = 500.f;
  float dopplerLevel = 1.f;
  float spread = 0.f;
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
};

class AudioSource : public Live<AudioSource> {
 public:
  static constexpr float kMinPitch = 0.f;
  static constexpr float kMaxPitch = 3.f;

  ClipPtr clip;
  bool loop = false;
  bool playOnAwake = false;  // starts the main voice each time the component is enabled
  // Off for a bed no game rule starts (the city's ambience): the gameplay trace leaves it out,
  // so adding one changes no trace.
  bool traced = true;
  AudioSpatial spatial;

  float volume() const { return volume_; }
  // Clamped to 0..1; non-finite values are ignored.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Clamped to 0..3; non-finite values are ignored.
  void SetPitch(float pitch);

  // Starts the clip from the beginning, replacing the main voice (one-shots go on).
  void Play();
  void Pause();
  void UnPause();
  // Ends the main voice and every one-shot.
  void Stop();
  // Plays a clip once more on top of whatever sounds, at volume * volumeScale.
  void PlayOneShot(const ClipPtr& oneShotClip, float volumeScale = 1.f);

  // The main voice or a one-shot is sounding (a paused main voice is not).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the main voice's clip.
  float time() const;
  // One-shots still sounding.
  int oneShotCount() const;
  VoiceId mainVoice() const { return main_; }
  // After the mixer changed under it: starts the main voice again on the new mixer, quietly
  // (it is the same sound going on, not a new one).
  void RestartOnNewMixer();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  bool CanPlay(const char* what) const;
  void PruneOneShots() const;

  float volume_ = 1.f;
  float pitch_ = 1.f;
  VoiceId main_ = kNoVoice;
  mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
