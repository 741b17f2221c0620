#pragma once
// The device mixer, over SDL2_mixer: each voice is a mixer channel playing a chunk made from a
// clip's synthesised samples, converted once to the device format (and once per pitch, since
// the device cannot bend a playing chunk). Open() gives nullptr, with one log line, when there
// is no audio device; the caller then installs the null mixer.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/BackgroundWork.h"

struct Mix_Chunk;

namespace engine {

class SdlMixer : public AudioMixer {
 public:
  static constexpr int kChannels = 32;

  // driver: an SDL audio driver name to insist on (tests use "dummy"); nullptr lets SDL pick.
  static std::unique_ptr<SdlMixer> Open(const char* driver = nullptr);
  // Stops SDL's audio where a failed open left it started (at exit; it may wait ~100 ms).
  static void ReleaseKeptAudio();
  // Only Open makes one: the device must be open before the mixer exists.
  class OpenKey {
    friend class SdlMixer;
    OpenKey() = default;
  };
  SdlMixer(OpenKey, int frequency, unsigned short format, int channels);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  std::string_view backendName() const override { return "sdl"; }

  VoiceId Play(const ClipPtr& clip, float volume, float pitch, bool loop) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetVolume(VoiceId voice, float volume) override;
  // A playing voice keeps its pitch; the next start of the clip uses the new one.
  void SetPitch(VoiceId voice, float pitch) override;

  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  float Position(VoiceId voice) const override;
  int voiceCount() const override;

  void SetMuted(bool muted) override;
  bool muted() const override { return muted_; }

  void Advance(float seconds) override;

  // Makes the clips' samples on a background thread, music first in the order given, so the
  // first play of each finds them ready; a clip asked for earlier is made on the spot (as is
  // every clip where no thread can be had).
  void WarmUp(std::vector<ClipPtr> clips);

 private:
  struct Chunk {
    ClipPtr clip;  // keeps the clip the chunk was made from alive
    std::vector<unsigned char> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel = -1;
    float length = 0.f;
    float pitch = 1.f;
    bool loop = false;
    unsigned long long startMs = 0;
    unsigned long long pausedAtMs = 0;  // 0: not paused
    unsigned long long pausedTotalMs = 0;
  };

  Mix_Chunk* ChunkFor(const ClipPtr& clip, float pitch);
  const Voice* Find(VoiceId id) const;
  bool Owns(VoiceId id, const Voice& v) const;

  int frequency_;
  unsigned short format_;
  int deviceChannels_;
  bool muted_ = false;
  std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_;
  BackgroundWork warmer_;
};

}  // namespace engine
