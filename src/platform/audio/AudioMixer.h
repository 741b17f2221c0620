#pragma once
// The sound device as the engine sees it: voices started from clips, each with its own volume,
// pitch and loop flag, that can be paused, resumed, stopped and asked about. Any number of
// voices may play one clip at once, which is how overlapping one-shots work.
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

// Identifies one started voice. Ids are never reused within a process, also across mixers, so
// a handle kept from a replaced mixer simply reads as ended.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;

  virtual std::string_view backendName() const = 0;

  // Starts the clip from its beginning; kNoVoice when nothing could start (no clip, no free
  // channel). Volume is 0..1; pitch scales both speed and length.
  virtual VoiceId Play(const ClipPtr& clip, float volume, float pitch, bool loop) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;

  // Sounding right now: started, not paused, not ended or stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // Seconds into the clip (wraps for a loop); 0 for a voice that is gone.
  virtual float Position(VoiceId voice) const = 0;
  // Voices that are playing or paused.
  virtual int voiceCount() const = 0;

  // Silences the output without touching any voice's state (focus loss).
  virtual void SetMuted(bool muted) = 0;
  virtual bool muted() const = 0;

  // Called once a frame with the elapsed unscaled seconds.
  virtual void Advance(float seconds) = 0;

 protected:
  static VoiceId NextVoiceId();
};

}  // namespace engine
