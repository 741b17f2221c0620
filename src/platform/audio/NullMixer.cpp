/*
 * Plays no sound but keeps a device's bookkeeping: Play adds a voice to a map under a fresh id,
 * the setters change that entry, and Advance moves it along and erases it once a non-looping clip
 * runs out. Time passes only through Advance, so callers must feed it frame times. An id no longer
 * in the map is tolerated: commands do nothing and queries answer false, zero or nullopt.
 */
#include "platform/audio/NullMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// std::clamp would let NaN through, so it is caught first; infinity gives 0 too, not 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
float SanePitch(float p) { return std::isfinite(p) ? std::max(p, 0.f) : 1.f; }
// Frame times summed in floating point fall a hair short of the exact length; a voice that is
// within this of its end has ended.
constexpr double kEndTolerance = 1e-6;
}  // namespace

VoiceId NullMixer::Play(const ClipPtr& clip, float volume, float pitch, bool loop) {
  if (!clip) return kNoVoice;
  Voice v;
  v.id = NextVoiceId();
  v.clip = clip;
  v.volume = Clamp01(volume);
  v.pitch = SanePitch(pitch);
  v.loop = loop;
  voices_.emplace(v.id, v);
  ++startCount_;
  return v.id;
}

void NullMixer::Pause(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullMixer::Resume(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullMixer::Stop(VoiceId voice) { voices_.erase(voice); }

void NullMixer::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = Clamp01(volume);
}

void NullMixer::SetPitch(VoiceId voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = SanePitch(pitch);
}

bool NullMixer::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

bool NullMixer::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

float NullMixer::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.f : static_cast<float>(it->second.position);
}

void NullMixer::Advance(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.f) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) {
      const double length = v.clip->length();
      // At pitch 2 a 3-second clip is over after 1.5 seconds of frames; at pitch 0 the position
      // stands still.
      v.position += static_cast<double>(seconds) * v.pitch;
      if (v.loop) {
        // Keeps the overshoot: 2.1 in a 2-second loop becomes 0.1. fmod by a zero length would
        // give NaN.
        v.position = length > 0.0 ? std::fmod(v.position, length) : 0.0;
      } else if (v.position + kEndTolerance >= length) {
        // erase returns the next entry, so the increment below must be skipped.
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

std::vector<NullMixer::Voice> NullMixer::voices() const {
  std::vector<Voice> out;
  out.reserve(voices_.size());
  for (const auto& [id, v] : voices_) out.push_back(v);
  return out;
}

std::optional<NullMixer::Voice> NullMixer::voice(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
