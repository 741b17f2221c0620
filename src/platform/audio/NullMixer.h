#pragma once
// The mixer of tests and headless runs: no device, but every voice keeps its state and its
// clip's length, so a non-looping voice ends after length / pitch seconds of frames, exactly as
// a real one would, and tests can ask what is sounding and how loud.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace engine {

class NullMixer : public AudioMixer {
 public:
  struct Voice {
    VoiceId id = kNoVoice;
    ClipPtr clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool paused = false;
    double position = 0.0;  // seconds into the clip
  };

  std::string_view backendName() const override { return "null"; }

  VoiceId Play(const ClipPtr& clip, float volume, float pitch, bool loop) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void StopAll() override { voices_.clear(); }
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;

  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  float Position(VoiceId voice) const override;
  int voiceCount() const override { return static_cast<int>(voices_.size()); }

  void SetMuted(bool muted) override { muted_ = muted; }
  bool muted() const override { return muted_; }

  void Advance(float seconds) override;

  // For tests: the live voices in start order, one by id, and how many were ever started.
  std::vector<Voice> voices() const;
  std::optional<Voice> voice(VoiceId id) const;
  int startCount() const { return startCount_; }

 private:
  std::map<VoiceId, Voice> voices_;
  bool muted_ = false;
  int startCount_ = 0;
};

}  // namespace engine
