#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChunkSize = 1024;
// Pitches are rounded to this step so a burst of randomly pitched shots shares a few chunks.
constexpr float kPitchStep = 0.01f;
constexpr float kMinDevicePitch = 0.05f;

int PitchKey(float pitch) {
  return static_cast<int>(std::lround(std::max(pitch, kMinDevicePitch) / kPitchStep));
}
// SDL's audio is kept started after an open that found no device: stopping it then waits for
// SDL's ALSA hot-plug thread to wake (~100 ms on a machine without a sound card), which fell on
// the window's first frame. It is stopped at exit instead.
bool keptAudio = false;

int MixVolume(float v) {
  return static_cast<int>(
      std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

void SdlMixer::ReleaseKeptAudio() {
  if (!keptAudio) return;
  keptAudio = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlMixer> SdlMixer::Open(const char* driver) {
  // A kept start on another driver would make this attempt use that one.
  const char* current = SDL_GetCurrentAudioDriver();
  if (keptAudio && driver && (!current || std::strcmp(current, driver) != 0)) ReleaseKeptAudio();
  // Over SDL_AUDIODRIVER too: the caller asked for this driver by name.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  // The driver asked for applies to this attempt only.
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised != 0) {
    Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "), sound is off");
    return nullptr;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceChunkSize) != 0) {
    Log::Warning(std::string("audio: no audio device (") + Mix_GetError() + "), sound is off");
    if (keptAudio)
      SDL_QuitSubSystem(SDL_INIT_AUDIO);  // one kept start is enough; this one only counts down
    else
      keptAudio = true;
    return nullptr;
  }
  // The open device holds SDL's audio from here on; a kept start only counts down.
  ReleaseKeptAudio();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  Log::Info(
      "audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
      " at " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
  return std::make_unique<SdlMixer>(OpenKey{}, frequency, format, channels);
}

SdlMixer::SdlMixer(OpenKey, int frequency, unsigned short format, int channels)
    : frequency_(frequency),
      format_(format),
      deviceChannels_(channels),
      channelOwner_(kChannels, kNoVoice) {}

SdlMixer::~SdlMixer() {
  warmer_.Stop();
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkFor(const ClipPtr& clip, float pitch) {
  const auto key = std::make_pair(clip.get(), PitchKey(pitch));
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
  const AudioClip::Samples& samples = clip->samples();
  if (samples.empty()) return nullptr;
  // Playing at pitch p is playing the samples as if they had been recorded at rate * p.
  const int sourceRate =
      std::max(1, static_cast<int>(std::lround(clip->sampleRate() * key.second * kPitchStep)));
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sourceRate, format_,
                        static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
    Log::Warning(std::string("audio: cannot convert clip '") + clip->name() +
                 "': " + SDL_GetError());
    return nullptr;
  }
  Chunk c;
  c.clip = clip;
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  c.pcm.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(c.pcm.data(), samples.data(), bytes);
  cvt.buf = c.pcm.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Warning(std::string("audio: cannot convert clip '") + clip->name() +
                 "': " + SDL_GetError());
    return nullptr;
  }
  c.pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  chunks_.emplace(key, std::move(c));
  return chunk;
}

VoiceId SdlMixer::Play(const ClipPtr& clip, float volume, float pitch, bool loop) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  if (!chunk) return kNoVoice;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    if (channel >= 0) Mix_HaltChannel(channel);
    Log::Debug(std::string("audio: no free channel for '") + clip->name() + "'");
    return kNoVoice;
  }
  Mix_Volume(channel, MixVolume(volume));
  const VoiceId id = NextVoiceId();
  // A channel that was reused belongs to the new voice; the old one reads as ended.
  if (channelOwner_[channel] != kNoVoice) voices_.erase(channelOwner_[channel]);
  channelOwner_[channel] = id;
  Voice v;
  v.channel = channel;
  v.length = clip->length();
  v.pitch = std::max(pitch, kMinDevicePitch);
  v.loop = loop;
  v.startMs = SDL_GetTicks64();
  voices_.emplace(id, v);
  return id;
}

const SdlMixer::Voice* SdlMixer::Find(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || !Owns(id, it->second)) return nullptr;
  return &it->second;
}

bool SdlMixer::Owns(VoiceId id, const Voice& v) const {
  return v.channel >= 0 && channelOwner_[v.channel] == id && Mix_Playing(v.channel) != 0;
}

void SdlMixer::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Owns(voice, it->second) || it->second.pausedAtMs) return;
  Mix_Pause(it->second.channel);
  it->second.pausedAtMs = std::max<unsigned long long>(1, SDL_GetTicks64());
}

void SdlMixer::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Owns(voice, it->second) || !it->second.pausedAtMs) return;
  Mix_Resume(it->second.channel);
  it->second.pausedTotalMs += SDL_GetTicks64() - it->second.pausedAtMs;
  it->second.pausedAtMs = 0;
}

void SdlMixer::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (Owns(voice, it->second)) Mix_HaltChannel(it->second.channel);
  if (channelOwner_[it->second.channel] == voice) channelOwner_[it->second.channel] = kNoVoice;
  voices_.erase(it);
}

void SdlMixer::StopAll() {
  Mix_HaltChannel(-1);
  voices_.clear();
  std::fill(channelOwner_.begin(), channelOwner_.end(), kNoVoice);
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
  if (const Voice* v = Find(voice)) Mix_Volume(v->channel, MixVolume(volume));
}

void SdlMixer::SetPitch(VoiceId /*voice*/, float /*pitch*/) {}

bool SdlMixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->pausedAtMs;
}

bool SdlMixer::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->pausedAtMs;
}

float SdlMixer::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0.f;
  const unsigned long long now = v->pausedAtMs ? v->pausedAtMs : SDL_GetTicks64();
  const double played = static_cast<double>(now - v->startMs - v->pausedTotalMs) / 1000.0;
  double pos = played * v->pitch;
  if (v->loop && v->length > 0.f) pos = std::fmod(pos, static_cast<double>(v->length));
  return static_cast<float>(std::min(pos, static_cast<double>(v->length)));
}

int SdlMixer::voiceCount() const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    if (Owns(id, v)) ++n;
  return n;
}

void SdlMixer::SetMuted(bool muted) {
  muted_ = muted;
  Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlMixer::WarmUp(std::vector<ClipPtr> clips) {
  if (warmer_.started()) return;
  warmer_.Start([clips = std::move(clips)](const std::atomic<bool>& stop) {
    for (const ClipPtr& clip : clips) {
      if (stop) return;
      if (clip) clip->samples();
    }
  });
}

void SdlMixer::Advance(float /*seconds*/) {
  // The device keeps its own time; only forget voices whose channels have finished.
  std::erase_if(voices_, [this](const auto& entry) {
    const auto& [id, v] = entry;
    if (Owns(id, v)) return false;
    if (channelOwner_[v.channel] == id) channelOwner_[v.channel] = kNoVoice;
    return true;
  });
}

}  // namespace engine
