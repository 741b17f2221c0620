#pragma once
// A sound the mixers can play: a name, a length and, when a real device needs them, mono 16-bit
// samples. Samples may be supplied up front or made by a generator the first time they are
// asked for, so headless runs never pay for synthesis they will not hear. Making them is safe
// from any thread (a device mixer warms clips up in the background), once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Samples = std::vector<std::int16_t>;
  using Generator = std::function<Samples(int sampleRate, std::size_t sampleCount)>;
  static constexpr int kDefaultSampleRate = 22050;

  // Known by its length only: enough for the null mixer.
  AudioClip(std::string name, float lengthSeconds);
  // With its samples; the length follows from them.
  AudioClip(std::string name, Samples samples, int sampleRate = kDefaultSampleRate);
  // Samples made on first request; the generator is asked for exactly
  // round(length * sampleRate) samples.
  AudioClip(std::string name, float lengthSeconds, int sampleRate, Generator generator);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t sampleCount() const;
  // True when samples exist or can be made.
  bool hasSamples() const { return lazy_ || !samples_.empty(); }
  bool samplesReady() const { return !lazy_ || ready_.load(std::memory_order_acquire); }
  // The samples, made now if they were left to a generator (a second caller on another thread
  // waits for the first); empty for a length-only clip.
  const Samples& samples() const;

 private:
  std::string name_;
  float length_ = 0.f;
  int sampleRate_ = kDefaultSampleRate;
  bool lazy_ = false;
  mutable Samples samples_;
  mutable Generator generator_;
  mutable std::once_flag made_;
  mutable std::atomic<bool> ready_{false};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
