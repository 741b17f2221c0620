/*
 * Builds clips from a length, from ready samples or from a generator that runs on the first call
 * to samples(). Lengths and rates are made usable in the constructors, so later arithmetic can
 * rely on them.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// NaN, infinite and negative lengths become 0.
float SaneLength(float seconds) {
  return (std::isfinite(seconds) && seconds > 0.f) ? seconds : 0.f;
}
int SaneRate(int rate) { return rate > 0 ? rate : AudioClip::kDefaultSampleRate; }
}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(SaneLength(lengthSeconds)) {}

AudioClip::AudioClip(std::string name, Samples samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(SaneRate(sampleRate)), samples_(std::move(samples)) {
  // 11025 samples at 22050 per second give 0.5 seconds. SaneRate has already ruled out a zero
  // divisor.
  length_ = static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

AudioClip::AudioClip(std::string name, float lengthSeconds, int sampleRate, Generator generator)
    : name_(std::move(name)),
      length_(SaneLength(lengthSeconds)),
      sampleRate_(SaneRate(sampleRate)),
      lazy_(static_cast<bool>(generator)),
      generator_(std::move(generator)) {}

std::size_t AudioClip::sampleCount() const {
  if (!lazy_) return samples_.size();
  return static_cast<std::size_t>(std::lround(static_cast<double>(length_) * sampleRate_));
}

const AudioClip::Samples& AudioClip::samples() const {
  if (lazy_) {
    // If the generator throws, the flag stays unset and the next caller tries again.
    std::call_once(made_, [this] {
      const std::size_t count = sampleCount();
      samples_ = generator_(sampleRate_, count);
      // A generator that miscounts must not change the length the rest of the game relies on.
      samples_.resize(count, 0);
      // Frees whatever the generator captured, as it is not called again.
      generator_ = nullptr;
      // Pairs with the acquire in samplesReady(), so a thread that reads true also sees the
      // finished samples.
      ready_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

}  // namespace engine
