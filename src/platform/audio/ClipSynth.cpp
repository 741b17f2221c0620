/*
 * Sounds are made here by arithmetic instead of being loaded. A table of recipes pairs each clip
 * name with a length, a loop flag, a target peak and a drawing function. Rendering creates a
 * silent canvas, lets the drawing function add tones and noise to it, then scales the sum to the
 * target peak and converts it to 16-bit samples. Clips carry a callback that does this work, so
 * building a clip and rendering it are separate steps. Lookups by name share one clip per name at
 * the default rate, while a request for a particular rate gets a new clip that is not shared.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Table sine: synthesis calls it millions of times and the table is plenty for 16-bit output.
class SineTable {
 public:
  // Must stay in step with the array below, which has one entry more: interpolating in the last
  // interval, i = 4095, reads v_[4096].
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) v_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  // phase in cycles, any value
  float operator()(double phase) const {
    // Subtracting the floor also folds negative phases: -0.25 becomes 0.75, which is entry 3072
    // and gives -1.
    phase -= std::floor(phase);
    const double x = phase * kSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    return v_[i] + (v_[i + 1] - v_[i]) * f;
  }

 private:
  std::array<float, kSize + 1> v_{};
};

// Built on the first call and shared by every voice afterwards, so the cost of filling the table
// is paid once.
const SineTable& Sine() {
  static const SineTable table;
  return table;
}

enum class Wave { Sine, Square, Saw, Triangle };

// Phase is in cycles and is folded here, so callers may let it grow. Square is held to 0.7 and saw
// to 0.8, while sine and triangle swing the full -1 to 1.
float Osc(Wave wave, double phase) {
  phase -= std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return Sine()(phase);
    case Wave::Square:
      return phase < 0.5 ? 0.7f : -0.7f;
    case Wave::Saw:
      return static_cast<float>(2.0 * phase - 1.0) * 0.8f;
    case Wave::Triangle:
      // Rises from -1 at phase 0 to 1 at 0.5 and falls back, crossing zero at 0.25 and 0.75.
      // Unlike the sine, it starts at its lowest point.
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of a non-void function.
  return 0.f;
}

// Deterministic, so every run makes the same sounds and no clip touches the game's random
// sequence.
class NoiseGen {
 public:
  // The shifts and xors in Next turn a zero state into zero for ever, so a zero seed is replaced
  // by a fixed nonzero one.
  explicit NoiseGen(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  // A xorshift step; the 32-bit state is then scaled from 0..2^32 to -1..1. Each call moves the
  // state, so adding or removing a draw changes all the later ones of that generator.
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) * (2.f / 4294967296.f) - 1.f;
  }
  // Maps -1..1 to 0..1 before scaling, so a raw value of 0 lands midway: Uniform(3000, 6000) gives
  // 4500.
  float Uniform(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

 private:
  std::uint32_t s_;
};

// Equal temperament: note 69 is 440 Hz and each 12 notes double or halve it, so 57 gives 220 Hz.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The share of the distance to the input that a one-pole lowpass covers per sample. At 44100
// samples per second a 1000 Hz cutoff gives about 0.133; higher cutoffs approach 1 but do not pass
// it, which keeps the filter stable.
float OnePoleCoeff(double cutoffHz, int rate) {
  return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / rate));
}

// The buffer a clip is drawn into. Loop clips wrap what runs past the end onto the start, so
// periodic material (beats, bursts, notes) joins without a seam.
class Canvas {
 public:
  Canvas(std::size_t count, int rate, bool wrap) : buf_(count, 0.f), rate_(rate), wrap_(wrap) {}

  int rate() const { return rate_; }
  std::size_t size() const { return buf_.size(); }
  // Taken from the sample count and not from the nominal clip length, so that loop frequencies fit
  // the buffer exactly as it is.
  double length() const { return static_cast<double>(buf_.size()) / rate_; }
  std::vector<float>& data() { return buf_; }

  // Voices mix by addition, so their order does not matter beyond rounding, and sums may exceed 1
  // until Render scales them.
  void Add(std::size_t i, float v) {
    // An empty buffer would make the modulo below divide by zero.
    if (buf_.empty()) return;
    if (i >= buf_.size()) {
      // In a one-shot clip, whatever a voice draws past the end is dropped.
      if (!wrap_) return;
      i %= buf_.size();
    }
    buf_[i] += v;
  }
  // Rounds to the nearest sample and treats a negative time as the start of the clip.
  std::size_t Index(double seconds) const {
    return static_cast<std::size_t>(std::max(0.0, seconds) * rate_ + 0.5);
  }
  // A frequency close to hz that completes whole cycles over the clip, for loop drones.
  double LoopHz(double hz) const {
    const double len = length();
    if (!wrap_ || len <= 0.0) return hz;
    // Rounds to a whole number of cycles, at least one. For 0.25 Hz over 6 s, 1.5 cycles round to
    // 2, giving 0.333 Hz. A request for 0 Hz in a loop therefore yields one cycle per clip, not
    // silence.
    return std::max(1.0, std::round(hz * len)) / len;
  }

 private:
  std::vector<float> buf_;
  int rate_;
  bool wrap_;
};

// Attack and release are in seconds and lie inside the tone's duration. Callers use designated
// initializers, which C++ requires in declaration order, so reordering these fields breaks them.
struct ToneShape {
  double f0 = 440.0, f1 = 0.0;  // f1 <= 0: steady pitch; else an exponential glide to f1
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  // With a rate of 10 the level falls to about 37% after 0.1 s; 0 holds it steady.
  float decay = 0.f;  // exponential decay rate per second
  float release = 0.02f;
  float vibratoHz = 0.f, vibratoDepth = 0.f;  // depth as a fraction of the frequency
};

void Tone(Canvas& c, double start, double dur, const ToneShape& t) {
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  // Callers that compute a duration by subtracting from the clip length get no sound if it comes
  // out negative.
  if (!(dur > 0.0) || !(t.f0 > 0.0)) return;
  const std::size_t first = c.Index(start);
  const std::size_t count = static_cast<std::size_t>(dur * c.rate());
  if (count == 0) return;
  const double dt = 1.0 / c.rate();
  // Glide and decay are per-sample multipliers: no exp in the inner loop.
  const double glideStep = t.f1 > 0.0 ? std::pow(t.f1 / t.f0, 1.0 / count) : 1.0;
  const float decayStep = std::exp(-t.decay / static_cast<float>(c.rate()));
  const std::size_t attackEnd = static_cast<std::size_t>(t.attack * c.rate());
  const std::size_t releaseLen = static_cast<std::size_t>(t.release * c.rate());
  // When the release is longer than the tone, the fade covers all of it and starts below full
  // level instead of wrapping the unsigned subtraction.
  const std::size_t releaseStart = count > releaseLen ? count - releaseLen : 0;
  double hz = t.f0;
  double phase = 0.0;
  float decay = 1.f;
  for (std::size_t k = 0; k < count; ++k) {
    double step = hz * dt;
    // Vibrato scales only this sample's step and leaves hz alone, so the wobble does not build up
    // in the glide.
    if (t.vibratoDepth > 0.f) step *= 1.0 + t.vibratoDepth * Sine()(t.vibratoHz * k * dt);
    // Phase is accumulated rather than computed from time, which keeps the wave continuous while
    // the frequency changes.
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
    hz *= glideStep;
    float env = t.amp * decay;
    decay *= decayStep;
    // An attack shorter than one sample gives attackEnd 0, so this branch, and its division, is
    // skipped.
    if (k < attackEnd) env *= static_cast<float>(k) / static_cast<float>(attackEnd);
    if (k >= releaseStart && releaseLen > 0)
      env *= static_cast<float>(count - k) / static_cast<float>(releaseLen);
    c.Add(first + k, env * Osc(t.wave, phase));
  }
}

// The same seed repeats the same raw noise, so hits meant to differ need different seeds. The
// field order is bound by the designated initializers here too.
struct NoiseShape {
  float amp = 0.5f;
  float attack = 0.002f;
  float decay = 10.f;
  float release = 0.01f;
  double cutoff0 = 8000.0, cutoff1 = 0.0;  // lowpass; cutoff1 > 0 glides to it
  double highpass = 0.0;                   // 0: none
  std::uint32_t seed = 1;
};

void Noise(Canvas& c, double start, double dur, const NoiseShape& n) {
  if (!(dur > 0.0)) return;
  const std::size_t first = c.Index(start);
  const std::size_t count = static_cast<std::size_t>(dur * c.rate());
  if (count == 0) return;
  NoiseGen gen(n.seed);
  float low = 0.f, hpState = 0.f;
  // A coefficient of 0 doubles as the flag that no highpass is wanted; the loop tests it.
  const float hpCoeff = n.highpass > 0.0 ? OnePoleCoeff(n.highpass, c.rate()) : 0.f;
  float lpCoeff = OnePoleCoeff(n.cutoff0, c.rate());
  const float decayStep = std::exp(-n.decay / static_cast<float>(c.rate()));
  const std::size_t attackEnd = static_cast<std::size_t>(n.attack * c.rate());
  const std::size_t releaseLen = static_cast<std::size_t>(n.release * c.rate());
  const std::size_t releaseStart = count > releaseLen ? count - releaseLen : 0;
  float decay = 1.f;
  for (std::size_t k = 0; k < count; ++k) {
    // The coefficient needs an exp, so it is refreshed only every 64 samples. The cutoff moves
    // linearly in hertz, unlike the tone glide: 5000 to 300 passes 2650 halfway.
    if (n.cutoff1 > 0.0 && (k & 63) == 0) {
      const double along = static_cast<double>(k) / static_cast<double>(count);
      lpCoeff = OnePoleCoeff(n.cutoff0 + (n.cutoff1 - n.cutoff0) * along, c.rate());
    }
    low += lpCoeff * (gen.Next() - low);
    float v = low;
    if (hpCoeff > 0.f) {
      // The highpass is made by tracking the slow part of the signal with a second lowpass and
      // subtracting it, so it acts on noise that is already lowpassed.
      hpState += hpCoeff * (v - hpState);
      v -= hpState;
    }
    float env = n.amp * decay;
    decay *= decayStep;
    if (k < attackEnd) env *= static_cast<float>(k) / static_cast<float>(attackEnd);
    if (k >= releaseStart && releaseLen > 0)
      env *= static_cast<float>(count - k) / static_cast<float>(releaseLen);
    c.Add(first + k, env * v);
  }
}

// Steady filtered noise over the whole clip, cross-faded onto its own start so a loop of it has
// no seam. amMod: optional whole-cycle amplitude wobble (Hz, depth).
void NoiseBed(Canvas& c, float amp, double cutoff, double highpass, std::uint32_t seed,
              double amHz = 0.0, float amDepth = 0.f) {
  const std::size_t n = c.size();
  if (n == 0) return;
  // At most a tenth of a second and at most a quarter of the clip, so that short clips keep a
  // stretch of plain noise.
  const std::size_t fade = std::min<std::size_t>(n / 4, static_cast<std::size_t>(0.1 * c.rate()));
  // The extra samples past n are the natural continuation of the clip's end; the cross-fade below
  // uses them as its beginning.
  std::vector<float> tmp(n + fade);
  NoiseGen gen(seed);
  const float lp = OnePoleCoeff(cutoff, c.rate());
  const float hp = highpass > 0.0 ? OnePoleCoeff(highpass, c.rate()) : 0.f;
  float low = 0.f, hpState = 0.f;
  for (auto& v : tmp) {
    low += lp * (gen.Next() - low);
    v = low;
    if (hp > 0.f) {
      hpState += hp * (v - hpState);
      v -= hpState;
    }
  }
  // With the default amHz of 0 this still gives one cycle per loop, but it has no effect while
  // amDepth is 0.
  const double am = c.LoopHz(amHz);
  for (std::size_t i = 0; i < n; ++i) {
    float v = tmp[i];
    if (i < fade) {
      // At i = 0 the weight is 0 and the output is tmp[n], the very sample that follows the last
      // one, tmp[n - 1]. That is what closes the seam; by the end of the fade the output is tmp[i]
      // alone.
      const float w = static_cast<float>(i) / static_cast<float>(fade);
      v = v * w + tmp[n + i] * (1.f - w);
    }
    // The wobble only lowers the level, between amp * (1 - amDepth) and amp: 0.6 with depth 0.3
    // moves between 0.42 and 0.6.
    float env = amp;
    if (amDepth > 0.f)
      env *= 1.f - amDepth * (0.5f + 0.5f * Sine()(am * static_cast<double>(i) / c.rate()));
    c.Add(i, env * v);
  }
}

// --- drum voices ------------------------------------------------------------------------

void Kick(Canvas& c, double t, float amp) {
  // The fast drop in pitch makes the thump; the tone runs 0.3 s, by which time the decay has
  // brought it to about 5%.
  Tone(c, t, 0.3, {.f0 = 150, .f1 = 42, .amp = amp, .attack = 0.002f, .decay = 10.f});
}
// Band-limited noise for the rattle over a quieter triangle tone for the body. Callers vary the
// seed so that successive hits are not identical.
void Snare(Canvas& c, double t, float amp, std::uint32_t seed) {
  Noise(c, t, 0.2, {.amp = amp, .decay = 18.f, .cutoff0 = 7000, .highpass = 400, .seed = seed});
  Tone(c, t, 0.12, {.f0 = 190, .amp = amp * 0.5f, .wave = Wave::Triangle, .decay = 25.f});
}
void Hat(Canvas& c, double t, float amp, std::uint32_t seed) {
  Noise(c, t, 0.05, {.amp = amp, .decay = 60.f, .cutoff0 = 11000, .highpass = 6000, .seed = seed});
}

// --- music --------------------------------------------------------------------------------

struct Chord {
  int root;  // midi note
  bool minor;
};

// Root, third and fifth; only the third differs, 3 semitones for minor and 4 for major. A minor
// chord on 57 gives 57, 60, 64.
std::array<int, 3> Triad(const Chord& ch) {
  return {ch.root, ch.root + (ch.minor ? 3 : 4), ch.root + 7};
}

constexpr double kMenuBpm = 120.0, kSelectionBpm = 128.0, kGameplayBpm = 140.0;
constexpr int kBars = 4;
// Four bars of four beats: 120 beats per minute gives 8 s and 128 gives 7.5 s. Recipes takes the
// clip lengths from here, so they follow the tempo constants the music functions use.
double LoopSeconds(double bpm) { return kBars * 4 * 60.0 / bpm; }

// Each bar layers a slow triangle pad, two bass notes, an arpeggio in eighths and soft off-beat
// hats. The last arpeggio note starts at 7.75 s and lasts 0.45 s, so its final 0.2 s wraps onto
// the start of the 8 s loop.
void MenuMusic(Canvas& c) {
  const double beat = 60.0 / kMenuBpm;
  const std::array<Chord, kBars> chords{{{57, true}, {53, false}, {48, false}, {55, false}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const double t0 = bar * 4 * beat;
    const auto tri = Triad(chords[bar]);
    for (int note : tri)
      Tone(c, t0, 4 * beat,
           {.f0 = MidiHz(note),
            .amp = 0.12f,
            .wave = Wave::Triangle,
            .attack = 0.3f,
            .release = 0.4f});
    Tone(c, t0, 2 * beat, {.f0 = MidiHz(tri[0] - 12), .amp = 0.3f, .decay = 1.2f});
    // The second half of the bar takes the chord's fifth two octaves down; in the first bar the
    // bass goes from 45 to 40.
    Tone(c, t0 + 2 * beat, 2 * beat, {.f0 = MidiHz(tri[2] - 24), .amp = 0.3f, .decay = 1.2f});
    const std::array<int, 8> arp{0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < 8; ++i) {
      const int note = tri[arp[i]] + 12;
      Tone(c, t0 + i * beat / 2, beat * 0.9,
           {.f0 = MidiHz(note), .amp = 0.16f, .decay = 3.f, .release = 0.1f});
      // Bar and step together give every hat in the loop a seed of its own.
      if (i % 2 == 1) Hat(c, t0 + i * beat / 2, 0.06f, 100 + bar * 8 + i);
    }
  }
}

void SelectionMusic(Canvas& c) {
  const double beat = 60.0 / kSelectionBpm;
  const std::array<Chord, kBars> chords{{{48, false}, {55, false}, {57, true}, {53, false}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const double t0 = bar * 4 * beat;
    const auto tri = Triad(chords[bar]);
    for (int i = 0; i < 8; ++i) {
      const double t = t0 + i * beat / 2;
      // Eighths are half a beat apart, so 0.45 of a beat leaves a small gap that keeps the bass
      // notes separate.
      Tone(c, t, beat * 0.45,
           {.f0 = MidiHz(tri[0] - 12),
            .amp = 0.22f,
            .wave = Wave::Saw,
            .decay = 4.f,
            .release = 0.03f});
      Hat(c, t + beat / 4, 0.07f, 200 + bar * 8 + i);
    }
    Kick(c, t0, 0.5f);
    Kick(c, t0 + 2 * beat, 0.5f);
    for (int i = 0; i < 4; ++i) {
      // Adding the bar number rotates which chord note comes first, and the fourth note jumps a
      // further octave. In the second bar, chord 55, 59, 62, the melody is 71, 74, 67, 83.
      const int note = tri[(i + bar) % 3] + 12 + (i == 3 ? 12 : 0);
      Tone(c, t0 + i * beat, beat * 0.8,
           {.f0 = MidiHz(note), .amp = 0.14f, .wave = Wave::Square, .decay = 2.5f});
    }
  }
}

void GameplayMusic(Canvas& c) {
  const double beat = 60.0 / kGameplayBpm;
  const std::array<Chord, kBars> chords{{{50, true}, {46, false}, {48, false}, {45, false}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const double t0 = bar * 4 * beat;
    const auto tri = Triad(chords[bar]);
    for (int i = 0; i < 8; ++i) {
      const double t = t0 + i * beat / 2;
      // The fourth and eighth eighths leap an octave: the first bar plays 38, 38, 38, 50 twice.
      const int note = tri[0] - 12 + (i % 4 == 3 ? 12 : 0);
      Tone(
          c, t, beat * 0.45,
          {.f0 = MidiHz(note), .amp = 0.25f, .wave = Wave::Square, .decay = 5.f, .release = 0.02f});
      Hat(c, t, i % 2 ? 0.08f : 0.05f, 300 + bar * 8 + i);
    }
    for (int b = 0; b < 4; ++b) Kick(c, t0 + b * beat, 0.55f);
    // Snares fall on the second and fourth beats, on top of the kick that sounds on every beat.
    Snare(c, t0 + beat, 0.3f, 400 + bar);
    Snare(c, t0 + 3 * beat, 0.3f, 420 + bar);
    // Off-beat stabs carry the chord without muddying the bass.
    for (int s : {1, 4, 6}) {
      for (int note : tri)
        Tone(c, t0 + s * beat / 2, beat * 0.35,
             {.f0 = MidiHz(note + 12), .amp = 0.07f, .wave = Wave::Saw, .decay = 6.f});
    }
  }
}

// --- effects ------------------------------------------------------------------------------

void Beep(Canvas& c) {
  Tone(c, 0, c.length(), {.f0 = 880, .amp = 0.5f, .wave = Wave::Square, .release = 0.03f});
}
void Click(Canvas& c) {
  Tone(c, 0, c.length(), {.f0 = 1800, .amp = 0.6f, .attack = 0.001f, .decay = 90.f});
  Noise(c, 0, 0.01, {.amp = 0.2f, .decay = 200.f, .cutoff0 = 9000, .seed = 7});
}
// The noise darkens as its cutoff falls while a low tone sinks under it. Amplitudes matter only
// relative to each other, since Render scales the mix to the recipe's peak.
void Blast(Canvas& c) {
  const double d = c.length();
  Noise(c, 0, d,
        {.amp = 1.f,
         .attack = 0.003f,
         .decay = 3.5f,
         .release = 0.1f,
         .cutoff0 = 5000,
         .cutoff1 = 300,
         .seed = 11});
  Tone(c, 0, d, {.f0 = 70, .f1 = 28, .amp = 0.8f, .attack = 0.002f, .decay = 3.f});
}
void EnemyDie(Canvas& c) {
  const double d = c.length();
  Noise(c, 0, d, {.amp = 0.8f, .decay = 6.f, .cutoff0 = 4000, .cutoff1 = 500, .seed = 13});
  Tone(c, 0, d, {.f0 = 520, .f1 = 380, .amp = 0.25f, .wave = Wave::Triangle, .decay = 5.f});
  Tone(c, 0, d, {.f0 = 90, .f1 = 40, .amp = 0.5f, .decay = 6.f});
}
void MinigunLoop(Canvas& c) {
  const int shots = 8;
  // Spacing comes from the clip length, so the shots stay even across the seam. At 0.48 s they are
  // 60 ms apart, and each 50 ms burst ends before the next begins.
  const double gap = c.length() / shots;
  for (int i = 0; i < shots; ++i) {
    Noise(c, i * gap, 0.05, {.amp = 0.9f, .decay = 70.f, .cutoff0 = 6000, .seed = 17u + i});
    Tone(c, i * gap, 0.04, {.f0 = 160, .f1 = 80, .amp = 0.5f, .decay = 60.f});
  }
}
// The barrels' whine: a motor tone with its harmonic and a rattle of the bearings, gliding
// between two speeds.
void BarrelWhine(Canvas& c, double start, double dur, double hz0, double hz1, float amp) {
  // Both voices glide by the same ratio, so the second stays exactly an octave above the first
  // throughout. An hz1 of 0 would mean no glide, not a glide to a stop.
  Tone(c, start, dur,
       {.f0 = hz0, .f1 = hz1, .amp = amp, .wave = Wave::Saw, .attack = 0.02f, .release = 0.08f});
  Tone(c, start, dur,
       {.f0 = hz0 * 2.0, .f1 = hz1 * 2.0, .amp = amp * 0.4f, .attack = 0.02f, .release = 0.08f});
}
void MinigunSpinUp(Canvas& c) {
  // Ends its glide at 420 Hz, the pitch at which MinigunWindDown begins; change the two together.
  BarrelWhine(c, 0, c.length(), 90, 420, 0.3f);
  Noise(c, 0, c.length(),
        {.amp = 0.12f,
         .attack = 0.2f,
         .release = 0.05f,
         .cutoff0 = 800,
         .cutoff1 = 4000,
         .seed = 97});
}
void MinigunWindDown(Canvas& c) {
  const double d = c.length();
  BarrelWhine(c, 0, d, 420, 60, 0.3f);
  // The last rounds ring out, then the barrels clatter slower and slower to a stop.
  Noise(c, 0, 0.12, {.amp = 0.5f, .decay = 25.f, .cutoff0 = 5000, .seed = 101});
  // Each gap is 28% longer than the one before and each hit is quieter. In the 0.8 s clip, hits
  // fall at 0.05, 0.085, 0.13 and so on, eight in all, the last near 0.63 s.
  double t = 0.05, gap = 0.035;
  for (int i = 0; t < d - 0.05; ++i, t += gap, gap *= 1.28)
    Noise(c, t, 0.02,
          {.amp = 0.25f * static_cast<float>(1.0 - t / d),
           .decay = 150.f,
           .cutoff0 = 3500,
           .highpass = 600,
           .seed = 103u + static_cast<std::uint32_t>(i)});
}
void DryFire(Canvas& c) {
  // The trigger clicks, the barrels begin to turn, and stop: there was nothing to shoot.
  Tone(c, 0, 0.03, {.f0 = 2400, .amp = 0.5f, .attack = 0.001f, .decay = 120.f});
  Noise(c, 0, 0.02, {.amp = 0.5f, .decay = 180.f, .cutoff0 = 8000, .highpass = 1500, .seed = 107});
  // In the 0.35 s clip the whine runs from 0.03 to 0.28 s, and the closing knock starts at 0.27 s,
  // just before it ends.
  BarrelWhine(c, 0.03, c.length() - 0.1, 80, 260, 0.18f);
  Noise(c, c.length() - 0.08, 0.05,
        {.amp = 0.3f, .decay = 90.f, .cutoff0 = 3000, .highpass = 400, .seed = 109});
}
void WeaponSwap(Canvas& c) {
  // A servo swings the gun out and back, with a latch at each end.
  const double d = c.length();
  Tone(c, 0.02, d * 0.7,
       {.f0 = 300,
        .f1 = 520,
        .amp = 0.14f,
        .wave = Wave::Square,
        .attack = 0.02f,
        .release = 0.05f});
  // The second latch comes at 0.28 s in a 0.4 s clip, as the servo tone is fading out; that tone
  // ends at 0.30 s.
  for (double at : {0.0, d - 0.12}) {
    Noise(c, at, 0.06,
          {.amp = 0.55f, .decay = 70.f, .cutoff0 = 4500, .highpass = 300, .seed = 113});
    Tone(c, at, 0.06, {.f0 = 900, .f1 = 500, .amp = 0.25f, .wave = Wave::Triangle, .decay = 60.f});
  }
}
void Rocket(Canvas& c) {
  const double d = c.length();
  Noise(c, 0, d,
        {.amp = 0.7f,
         .attack = 0.05f,
         .decay = 1.5f,
         .release = 0.2f,
         .cutoff0 = 1500,
         .cutoff1 = 5000,
         .seed = 19});
  Tone(c, 0, d * 0.6, {.f0 = 200, .f1 = 900, .amp = 0.15f, .wave = Wave::Saw, .decay = 3.f});
}
void EnemyFire(Canvas& c) {
  Noise(c, 0, c.length(), {.amp = 0.9f, .decay = 25.f, .cutoff0 = 5000, .seed = 23});
  Tone(c, 0, 0.1, {.f0 = 220, .f1 = 90, .amp = 0.5f, .decay = 30.f});
}
void Coin(Canvas& c) {
  // The two notes join end to end at 0.08 s; the short release takes the first one down before the
  // higher one starts.
  Tone(c, 0, 0.08, {.f0 = 988, .amp = 0.4f, .wave = Wave::Square, .release = 0.01f});
  Tone(c, 0.08, c.length() - 0.08, {.f0 = 1319, .amp = 0.4f, .wave = Wave::Square, .decay = 9.f});
}
void Stamp(Canvas& c) {
  Tone(c, 0, c.length(), {.f0 = 180, .f1 = 55, .amp = 0.9f, .attack = 0.001f, .decay = 14.f});
  Noise(c, 0, 0.08, {.amp = 0.6f, .decay = 40.f, .cutoff0 = 2500, .seed = 29});
}
void Scroll(Canvas& c) {
  const double d = c.length();
  Noise(c, 0, d,
        {.amp = 0.5f,
         .attack = 0.1f,
         .decay = 1.f,
         .release = 0.15f,
         .cutoff0 = 800,
         .cutoff1 = 6000,
         .highpass = 300,
         .seed = 31});
  for (int i = 0; i < 6; ++i) Tone(c, i * d / 6, 0.02, {.f0 = 2400, .amp = 0.15f, .decay = 120.f});
}
void Crash(Canvas& c) {
  const double d = c.length();
  Noise(c, 0, d, {.amp = 1.f, .decay = 4.f, .cutoff0 = 7000, .cutoff1 = 1200, .seed = 37});
  // These frequencies are not whole multiples of one another, which makes the ring sound like
  // struck metal and not like a musical note.
  for (double hz : {311.0, 467.0, 733.0, 1187.0})
    Tone(c, 0.01, d, {.f0 = hz, .amp = 0.15f, .attack = 0.001f, .decay = 5.f});
  // Debris pings start between 0.1 and 0.7 s. The fixed seed scatters them the same way in each
  // rendering.
  NoiseGen gen(41);
  for (int i = 0; i < 10; ++i)
    Tone(c, 0.1 + gen.Uniform(0.f, 0.6f), 0.05,
         {.f0 = gen.Uniform(3000.f, 6000.f), .amp = 0.1f, .decay = 60.f});
}
void EngineLoop(Canvas& c) {
  // Fitted to the loop so that wobble and engine note return to their starting phase at the seam.
  // The square runs at exactly twice the low note and so closes as well.
  const double wobble = c.LoopHz(9.0);
  const double low = c.LoopHz(55.0);
  const std::size_t n = c.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / c.rate();
    const float am = 0.75f + 0.25f * Sine()(wobble * t);
    const float v = Osc(Wave::Saw, low * t) * 0.35f + Osc(Wave::Square, 2 * low * t) * 0.12f;
    c.Add(i, am * v);
  }
  NoiseBed(c, 0.15f, 600, 0, 43);
}
void IgnitionFailure(Canvas& c) {
  const double d = c.length();
  // Six cranks a second, with two left out to make room for the cough. At 1.6 s, 9.6 is cut to 9,
  // leaving 7 cranks; the last starts at 1.0 s and the cough at 1.25 s. Below half a second there
  // are none.
  const int cranks = static_cast<int>(d * 6.0) - 2;
  for (int i = 0; i < cranks; ++i) {
    Tone(c, i / 6.0, 0.13, {.f0 = 95, .f1 = 70, .amp = 0.4f, .wave = Wave::Saw, .decay = 12.f});
    Noise(c, i / 6.0, 0.1, {.amp = 0.3f, .decay = 20.f, .cutoff0 = 1500, .seed = 47u + i});
  }
  // The cough that does not catch.
  Noise(c, d - 0.35, 0.3, {.amp = 0.6f, .decay = 9.f, .cutoff0 = 900, .seed = 53});
}
void PunchSwing(Canvas& c) {
  Noise(c, 0, c.length(),
        {.amp = 0.5f,
         .attack = 0.06f,
         .decay = 10.f,
         .cutoff0 = 700,
         .cutoff1 = 3500,
         .highpass = 250,
         .seed = 61});
}
void PunchHit(Canvas& c) {
  // A low thump with a slap on top.
  Tone(c, 0, c.length(), {.f0 = 140, .f1 = 55, .amp = 1.f, .attack = 0.001f, .decay = 18.f});
  Noise(c, 0, 0.06, {.amp = 0.8f, .decay = 45.f, .cutoff0 = 3000, .seed = 67});
}
void Ouch(Canvas& c) {
  // The quieter second voice starts and ends at three times this one's frequency, an overtone that
  // stays in tune through the glide. Only this voice has vibrato.
  Tone(c, 0, c.length(),
       {.f0 = 330,
        .f1 = 170,
        .amp = 0.5f,
        .wave = Wave::Saw,
        .attack = 0.02f,
        .decay = 4.f,
        .release = 0.08f,
        .vibratoHz = 7,
        .vibratoDepth = 0.02f});
  Tone(c, 0, c.length(), {.f0 = 990, .f1 = 510, .amp = 0.12f, .decay = 6.f, .release = 0.08f});
}
void WarningBeep(Canvas& c) {
  // Sounds for 0.18 s only; the rest of the 0.6 s loop is silence, which sets the rhythm of the
  // repeated beep.
  Tone(c, 0, 0.18, {.f0 = 1000, .amp = 0.5f, .wave = Wave::Square, .release = 0.02f});
}
void Spark(Canvas& c) {
  NoiseGen gen(59);
  const double d = c.length();
  for (int i = 0; i < 14; ++i) {
    // A spark may start right up to the clip's end; its tail wraps, so the crackle carries on over
    // the seam.
    const double t = gen.Uniform(0.f, static_cast<float>(d));
    Noise(c, t, 0.03,
          {.amp = gen.Uniform(0.3f, 0.9f),
           .decay = 120.f,
           .cutoff0 = 12000,
           .highpass = 3000,
           .seed = 61u + i});
  }
  NoiseBed(c, 0.05f, 9000, 4000, 67);
}
void RobotOff(Canvas& c) {
  const double d = c.length();
  Tone(c, 0, d,
       {.f0 = 420, .f1 = 30, .amp = 0.5f, .wave = Wave::Saw, .decay = 1.5f, .release = 0.2f});
  Tone(c, 0, d, {.f0 = 840, .f1 = 60, .amp = 0.2f, .decay = 2.f, .release = 0.2f});
}
void RobotDeath(Canvas& c) {
  const double d = c.length();
  Tone(c, 0, d,
       {.f0 = 440,
        .f1 = 55,
        .amp = 0.45f,
        .wave = Wave::Square,
        .decay = 1.2f,
        .release = 0.2f,
        .vibratoHz = 12,
        .vibratoDepth = 0.05f});
  Noise(c, 0, d, {.amp = 0.5f, .decay = 2.5f, .cutoff0 = 3000, .cutoff1 = 400, .seed = 71});
}
void TakeOff(Canvas& c) {
  const double d = c.length();
  Noise(c, 0, d,
        {.amp = 0.7f,
         .attack = 0.1f,
         .decay = 1.f,
         .release = 0.25f,
         .cutoff0 = 500,
         .cutoff1 = 7000,
         .seed = 73});
  Tone(c, 0, d, {.f0 = 180, .f1 = 620, .amp = 0.2f, .attack = 0.05f, .release = 0.25f});
}
void FlyingLoop(Canvas& c) {
  // Two swells of wind per second, fitted to whole cycles by NoiseBed.
  NoiseBed(c, 0.6f, 2500, 150, 79, 2.0, 0.3f);
  const double hum = c.LoopHz(110.0);
  for (std::size_t i = 0; i < c.size(); ++i)
    c.Add(i, 0.12f * Sine()(hum * static_cast<double>(i) / c.rate()));
}
void LevelComplete(Canvas& c) {
  const std::array<int, 4> notes{72, 76, 79, 84};
  for (int i = 0; i < 3; ++i) {
    Tone(c, i * 0.14, 0.14,
         {.f0 = MidiHz(notes[i]), .amp = 0.35f, .wave = Wave::Square, .release = 0.02f});
  }
  // Three notes of 0.14 s come first, so the held chord starts at 0.42 s and fills the rest, 1.38
  // s of a 1.8 s clip. A changed note length must be carried over to these times.
  const double tail = c.length() - 0.42;
  for (int n : {84, 79, 76})
    Tone(c, 0.42, tail,
         {.f0 = MidiHz(n),
          .amp = 0.25f,
          .wave = Wave::Triangle,
          .decay = 1.5f,
          .release = 0.2f,
          .vibratoHz = 5,
          .vibratoDepth = 0.004f});
}
void LevelFail(Canvas& c) {
  // Falls by semitones: three notes of 0.3 s, then the lowest held from 0.9 s to the end with
  // vibrato.
  const std::array<int, 4> notes{67, 66, 65, 64};
  for (int i = 0; i < 3; ++i)
    Tone(c, i * 0.3, 0.3,
         {.f0 = MidiHz(notes[i]), .amp = 0.35f, .wave = Wave::Saw, .decay = 2.f, .release = 0.03f});
  Tone(c, 0.9, c.length() - 0.9,
       {.f0 = MidiHz(notes[3]),
        .amp = 0.35f,
        .wave = Wave::Saw,
        .decay = 1.2f,
        .release = 0.2f,
        .vibratoHz = 5,
        .vibratoDepth = 0.01f});
}
void DialogueBox(Canvas& c) {
  Tone(c, 0, c.length(),
       {.f0 = 660, .f1 = 990, .amp = 0.5f, .wave = Wave::Triangle, .decay = 12.f});
}
void ClaimReward(Canvas& c) {
  // Each note starts 0.1 s after the last but all ring to the end of the clip, so the run builds
  // into a chord. The shimmer of high noise enters with the fourth note.
  const std::array<int, 4> notes{84, 88, 91, 96};
  for (int i = 0; i < 4; ++i)
    Tone(c, i * 0.1, c.length() - i * 0.1,
         {.f0 = MidiHz(notes[i]), .amp = 0.25f, .wave = Wave::Triangle, .decay = 4.f});
  Noise(c, 0.3, c.length() - 0.3,
        {.amp = 0.08f, .decay = 4.f, .cutoff0 = 12000, .highpass = 7000, .seed = 83});
}
void Death(Canvas& c) {
  Tone(c, 0, c.length(),
       {.f0 = 640,
        .f1 = 240,
        .amp = 0.45f,
        .wave = Wave::Saw,
        .attack = 0.03f,
        .decay = 1.5f,
        .release = 0.2f,
        .vibratoHz = 6,
        .vibratoDepth = 0.04f});
}

// The city at a distance, under the loading cover and the openings: a low rumble of traffic
// that swells as cars go by, tyre hiss, gusts of wind, cars passing close now and then, a horn
// and a siren far off. Every steady part completes whole cycles over the loop; what runs past
// its end wraps onto its start.
void Siren(Canvas& c, double start, double dur, float amp) {
  const std::size_t first = c.Index(start);
  const auto count = static_cast<std::size_t>(dur * c.rate());
  const double dt = 1.0 / c.rate();
  double phase = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    // The pitch starts at its top, 1000 Hz, reaches 660 Hz after 0.8 s and climbs back. The
    // envelope is a raised cosine over the whole duration: zero at both ends and amp in the
    // middle.
    const double t = static_cast<double>(k) * dt;
    // The wail: up and down every 1.6 s.
    const double hz = 660.0 + 340.0 * (0.5 - 0.5 * Sine()(t / 1.6 + 0.75));
    // Left to grow without folding, because both Sine and Osc fold it themselves.
    phase += hz * dt;
    // Far off: it comes up, holds, fades, never louder than a murmur.
    const float env = amp * static_cast<float>(0.5 - 0.5 * Sine()(t / dur + 0.25));
    c.Add(first + k, env * (0.8f * Sine()(phase) + 0.2f * Osc(Wave::Triangle, phase * 2.0)));
  }
}

void CityAmbience(Canvas& c) {
  const double len = c.length();
  // Dividing by the clip length asks for a whole number of swells per loop. Using 3, 5 and 2 keeps
  // the three layers from swelling together except at the loop's own period.
  NoiseBed(c, 0.55f, 220, 30, 4242u, 3.0 / len, 0.5f);   // rumble, three swells a loop
  NoiseBed(c, 0.16f, 1600, 500, 4343u, 5.0 / len, 0.7f);  // tyre hiss
  NoiseBed(c, 0.22f, 650, 240, 4444u, 2.0 / len, 0.85f);  // wind in gusts
  // Cars going by: an engine note sliding down as it passes.
  const double passes[][3] = {{1.0, 96, 70}, {6.5, 120, 84}, {11.2, 88, 66}, {14.0, 110, 80}};
  // Attack and release take up 2.9 of the 3.2 s, so each car swells and fades. The last one starts
  // at 14.0 s and ends at 17.2 s, so in the 16 s loop its final 1.2 s is heard at the start.
  for (const auto& p : passes)
    Tone(c, p[0], 3.2,
         {.f0 = p[1],
          .f1 = p[2],
          .amp = 0.14f,
          .wave = Wave::Saw,
          .attack = 1.3f,
          .release = 1.6f});
  Tone(c, 5.2, 0.32, {.f0 = 392, .amp = 0.045f, .wave = Wave::Square, .release = 0.08f});
  Tone(c, 5.62, 0.4, {.f0 = 392, .amp = 0.045f, .wave = Wave::Square, .release = 0.1f});
  Siren(c, 8.5, 6.5, 0.08f);
}

// Cut-scene beds: a slow chord drone with a breathing level, and a pulse or a beat for the
// tenser scenes. Every part completes whole cycles over the loop.
struct BedStyle {
  // BedFor fills these fields by position, so their order matters.
  Chord chord;
  double pulseHz;  // 0: none
  bool drums;
  float noise;
};

void CutSceneBed(Canvas& c, const BedStyle& s, std::uint32_t seed) {
  const auto tri = Triad(s.chord);
  // Over the 6 s bed this becomes two breaths per loop; each moves the level between 0.4 and 1.0.
  const double breath = c.LoopHz(0.25);
  std::array<double, 4> hz{};
  // Fitting the notes to the loop detunes each by at most half a cycle per clip, about 0.08 Hz
  // over 6 s.
  for (int i = 0; i < 3; ++i) hz[i] = c.LoopHz(MidiHz(tri[i]));
  hz[3] = c.LoopHz(MidiHz(tri[0] - 12));
  const double pulse = s.pulseHz > 0 ? c.LoopHz(s.pulseHz) : 0.0;
  const double dt = 1.0 / c.rate();
  std::array<double, 4> phase{};
  double breathPhase = 0.0, pulsePhase = 0.0, pulseTone = 0.0;
  // Scaled by the pulse rate, so the envelope always falls by the same factor, e^-8 or about
  // 0.0003, from one pulse to the next however fast they come.
  const float pulseDecay = std::exp(-8.f * static_cast<float>(pulse) / c.rate());
  float pulseEnv = 1.f;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const float level = 0.7f + 0.3f * Sine()(breathPhase);
    breathPhase += breath * dt;
    float v = 0.f;
    for (int k = 0; k < 3; ++k) v += 0.14f * Osc(Wave::Triangle, phase[k]);
    v += 0.2f * Sine()(phase[3]);
    for (int k = 0; k < 4; ++k) {
      phase[k] += hz[k] * dt;
      if (phase[k] >= 1.0) phase[k] -= 1.0;
    }
    if (pulse > 0.0) {
      v += 0.18f * pulseEnv * Sine()(pulseTone);
      // An octave above the drone's bass note. Twice a whole number of cycles is still whole, so
      // this tone closes at the seam too.
      pulseTone += 2 * hz[3] * dt;
      pulseEnv *= pulseDecay;
      pulsePhase += pulse * dt;
      if (pulsePhase >= 1.0) {
        // Carrying the remainder over, instead of setting zero, keeps the pulses from drifting
        // against the clip length.
        pulsePhase -= 1.0;
        pulseEnv = 1.f;
      }
    }
    c.Add(i, level * v);
  }
  if (s.drums) {
    // Twelve beats per clip, 0.5 s each at 6 s. Pulses of 2 or 4 Hz then fall one or two to a
    // beat, in line with the drums.
    const double beat = c.length() / 12.0;
    for (int b = 0; b < 12; ++b) {
      Kick(c, b * beat, 0.4f);
      if (b % 2) Snare(c, b * beat, 0.2f, seed + b);
    }
  }
  if (s.noise > 0.f) NoiseBed(c, s.noise, 1200, 100, seed);
}

// There is no case 5, and the loop in Recipes leaves 5 out as well; a new scene needs an entry in
// both places.
BedStyle BedFor(int number) {
  switch (number) {
    case 1:
      return {{45, true}, 0.0, false, 0.06f};  // heist: low and uneasy
    case 2:
      return {{43, true}, 2.0, false, 0.04f};  // kidnap: a heartbeat pulse
    case 3:
      return {{50, true}, 4.0, true, 0.03f};  // robbery: driving
    case 4:
      return {{48, false}, 0.0, false, 0.08f};  // street: traffic hiss
    case 6:
      return {{52, true}, 3.0, false, 0.05f};  // blast: building tension
    case 7:
      return {{41, false}, 0.0, false, 0.1f};  // accident: sirens far off
    case 8:
      return {{47, true}, 4.0, true, 0.02f};  // gang: a fight coming
    case 9:
      return {{38, true}, 2.0, true, 0.05f};  // battle: heavy
    default:
      return {{45, true}, 0.0, false, 0.f};
  }
}

// --- catalogue ------------------------------------------------------------------------------

struct Recipe {
  ClipSynth::ClipInfo info;
  float peak;  // the level the clip is normalised to
  // Receives a silent canvas already sized for the clip. It can run again for another rate, so it
  // should take lengths and rates from the canvas and keep no state between calls.
  std::function<void(Canvas&)> draw;
};

constexpr float kMusicPeak = 0.6f;
constexpr float kBedPeak = 0.45f;
constexpr float kFxPeak = 0.85f;
// CutSceneBed derives its beat from the clip length, so a change here also changes the drum tempo.
constexpr float kBedSeconds = 6.f;

// Built on first use and not changed afterwards. FindRecipe and MakeClip hand out pointers to its
// elements, so adding to the vector later could leave them dangling.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> r;
    auto add = [&r](std::string_view name, float len, bool loop, float peak,
                    std::function<void(Canvas&)> draw) {
      r.push_back({{std::string(name), len, loop}, peak, std::move(draw)});
    };
    using S = ClipSynth;
    // The length must match the tempo the drawing function uses; otherwise the last bar would
    // overlap the first or leave a gap.
    add(S::kMenuMusic, static_cast<float>(LoopSeconds(kMenuBpm)), true, kMusicPeak, MenuMusic);
    add(S::kSelectionMusic, static_cast<float>(LoopSeconds(kSelectionBpm)), true, kMusicPeak,
        SelectionMusic);
    add(S::kGameplayMusic, static_cast<float>(LoopSeconds(kGameplayBpm)), true, kMusicPeak,
        GameplayMusic);
    add(S::kBeep, 0.15f, false, kFxPeak, Beep);
    add(S::kClick, 0.05f, false, kFxPeak, Click);
    add(S::kBlast, 1.4f, false, kFxPeak, Blast);
    add(S::kEnemyDie, 0.8f, false, kFxPeak, EnemyDie);
    add(S::kMinigunLoop, 0.48f, true, kFxPeak, MinigunLoop);
    add(S::kMinigunSpinUp, 0.5f, false, kFxPeak, MinigunSpinUp);
    add(S::kMinigunWindDown, 0.8f, false, kFxPeak, MinigunWindDown);
    add(S::kDryFire, 0.35f, false, kFxPeak, DryFire);
    add(S::kWeaponSwap, 0.4f, false, kFxPeak, WeaponSwap);
    add(S::kRocket, 1.2f, false, kFxPeak, Rocket);
    add(S::kEnemyFire, 0.25f, false, kFxPeak, EnemyFire);
    add(S::kCoin, 0.3f, false, kFxPeak, Coin);
    add(S::kStamp, 0.3f, false, kFxPeak, Stamp);
    add(S::kScroll, 0.4f, false, kFxPeak, Scroll);
    add(S::kCrash, 1.2f, false, kFxPeak, Crash);
    add(S::kEngineLoop, 1.f, true, kFxPeak, EngineLoop);
    add(S::kIgnitionFailure, 1.6f, false, kFxPeak, IgnitionFailure);
    add(S::kPunchSwing, 0.22f, false, kFxPeak, PunchSwing);
    add(S::kPunchHit, 0.25f, false, kFxPeak, PunchHit);
    add(S::kOuch, 0.45f, false, kFxPeak, Ouch);
    add(S::kWarningBeep, 0.6f, true, kFxPeak, WarningBeep);
    add(S::kSpark, 0.8f, true, kFxPeak, Spark);
    add(S::kRobotOff, 1.5f, false, kFxPeak, RobotOff);
    add(S::kRobotDeath, 1.6f, false, kFxPeak, RobotDeath);
    add(S::kTakeOff, 0.9f, false, kFxPeak, TakeOff);
    add(S::kFlyingLoop, 1.f, true, kFxPeak, FlyingLoop);
    add(S::kLevelComplete, 1.8f, false, kFxPeak, LevelComplete);
    add(S::kLevelFail, 1.8f, false, kFxPeak, LevelFail);
    add(S::kDialogueBox, 0.2f, false, kFxPeak, DialogueBox);
    add(S::kClaimReward, 0.9f, false, kFxPeak, ClaimReward);
    add(S::kDeath, 1.2f, false, kFxPeak, Death);
    add(S::kCityAmbience, 16.f, true, kBedPeak, CityAmbience);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9}) {
      // The number is captured by value because the drawing function runs long after this loop
      // variable is gone.
      add(ClipSynth::CutSceneName(n), kBedSeconds, true, kBedPeak, [n](Canvas& c) {
        CutSceneBed(c, BedFor(n), 1000u + static_cast<std::uint32_t>(n) * 97u);
      });
    }
    return r;
  }();
  return recipes;
}

// A linear search that returns the first match, so a duplicate name would hide the later recipe.
// The pointer stays valid for the life of the process.
const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : Recipes())
    if (r.info.name == name) return &r;
  return nullptr;
}

// The peak is measured after all voices, including wrapped tails, have been mixed. A mix reaching
// 1.7 with a target of 0.85 gets a gain of 0.5, and its loudest sample becomes 27852.
AudioClip::Samples Render(const Recipe& recipe, int rate, std::size_t count) {
  Canvas canvas(count, rate, recipe.info.loop);
  recipe.draw(canvas);
  std::vector<float>& buf = canvas.data();
  float peak = 0.f;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  // A silent canvas gets gain 0, which avoids dividing by zero and yields silent samples.
  const float gain = peak > 0.f ? recipe.peak / peak : 0.f;
  AudioClip::Samples out(buf.size());
  for (std::size_t i = 0; i < buf.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(buf[i] * gain, -1.f, 1.f) * 32767.f));
  return out;
}

// Nothing is rendered here: the clip gets a callback that keeps a pointer to the recipe, so only
// entries of the Recipes table may be passed, never a temporary.
ClipPtr MakeClip(const Recipe& recipe, int rate) {
  const Recipe* r = &recipe;  // recipes live for the whole process
  return std::make_shared<const AudioClip>(
      r->info.name, r->info.length, rate,
      [r](int sampleRate, std::size_t count) { return Render(*r, sampleRate, count); });
}

// The transparent comparator lets Get search with a string_view without first building a string.
std::map<std::string, ClipPtr, std::less<>>& Shared() {
  static std::map<std::string, ClipPtr, std::less<>> shared;
  return shared;
}

}  // namespace

// Used to register the cut-scene beds too, so a name made here for number 3 matches the table
// entry "cutscene_3".
std::string ClipSynth::CutSceneName(int number) { return "cutscene_" + std::to_string(number); }

// A copy of the public part of each recipe, in table order, made once; the reference stays valid
// for later callers.
const std::vector<ClipSynth::ClipInfo>& ClipSynth::Catalogue() {
  static const std::vector<ClipInfo> infos = [] {
    std::vector<ClipInfo> out;
    for (const Recipe& r : Recipes()) out.push_back(r.info);
    return out;
  }();
  return infos;
}

// Neither creates a clip nor logs an error, so it suits testing a name that may not exist.
bool ClipSynth::Has(std::string_view name) { return FindRecipe(name) != nullptr; }

// Repeated calls return the same clip object. It does not ask for the samples itself;
// SynthesizeAll does that for the whole set.
ClipPtr ClipSynth::Get(std::string_view name) {
  auto& shared = Shared();
  if (auto it = shared.find(name); it != shared.end()) return it->second;
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) {
    Log::Error("ClipSynth: no clip named '" + std::string(name) + "'");
    // Failures are not remembered, so each request for an unknown name logs again.
    return nullptr;
  }
  ClipPtr clip = MakeClip(*recipe, AudioClip::kDefaultSampleRate);
  // The map's own reference keeps the clip alive after callers drop theirs; no code here removes
  // an entry.
  shared.emplace(recipe->info.name, clip);
  return clip;
}

// Bypasses the shared map, so a clip at another rate is never returned by Get. The drawing code
// divides by the rate, which must therefore be above zero.
ClipPtr ClipSynth::Synthesize(std::string_view name, int sampleRate) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) {
    Log::Error("ClipSynth: no clip named '" + std::string(name) + "'");
    return nullptr;
  }
  ClipPtr clip = MakeClip(*recipe, sampleRate);
  // Asks for the samples before returning, so that the caller does not meet the rendering cost on
  // first use.
  clip->samples();
  return clip;
}

// Goes through Get, so clips not yet requested are created and entered in the shared map along the
// way.
std::vector<ClipPtr> ClipSynth::SharedClips() {
  std::vector<ClipPtr> clips;
  for (const Recipe& r : Recipes())
    if (ClipPtr clip = Get(r.info.name)) clips.push_back(std::move(clip));
  return clips;
}

void ClipSynth::SynthesizeAll() {
  // The temporary list is dropped afterwards, but the shared map still holds the same clips, so
  // later calls to Get return these very objects.
  for (const ClipPtr& clip : SharedClips()) clip->samples();
}

}  // namespace engine
