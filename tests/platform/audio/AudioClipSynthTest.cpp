/*
 * Takes the synthesizer's catalogue as the parameter list of two suites, so a clip added to it is
 * checked for length and loudness, and for a clean seam if it loops, with no change here. The
 * other tests cover lookup by name, the sharing of clips from Get, and repeatable output from
 * Synthesize. The last two build AudioClip directly, from a generator, from finished samples or
 * from a bare length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace engine {

// Names the clip in test output instead of dumping its bytes.
void PrintTo(const ClipSynth::ClipInfo& info, std::ostream* os) { *os << info.name; }

namespace {

class AudioClipSynthEvery : public ::testing::TestWithParam<ClipSynth::ClipInfo> {};

TEST_P(AudioClipSynthEvery, HasItsLengthAndIsAudible) {
  const ClipSynth::ClipInfo info = GetParam();
  const ClipPtr clip = ClipSynth::Synthesize(info.name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), info.name);
  EXPECT_FLOAT_EQ(clip->length(), info.length);
  const auto& s = clip->samples();
  ASSERT_EQ(s.size(), clip->sampleCount());
  EXPECT_NEAR(static_cast<double>(s.size()), info.length * clip->sampleRate(), 1.0);
  int peak = 0;
  double energy = 0.0;
  for (std::int16_t v : s) {
    // Widened to int before abs, since 32768 does not fit in 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    // Summed as double because a few full-scale squares, each about a billion, would overflow an
    // int.
    energy += static_cast<double>(v) * v;
  }
  const double rms = std::sqrt(energy / static_cast<double>(s.size()));
  EXPECT_GT(peak, 8000) << "too quiet to hear";
  // A single sample at full scale is enough to count as clipped.
  EXPECT_LT(peak, 32767) << "clipped";
  EXPECT_GT(rms, 150.0) << "mostly silence";
}

std::vector<ClipSynth::ClipInfo> Loops() {
  std::vector<ClipSynth::ClipInfo> loops;
  for (const auto& info : ClipSynth::Catalogue())
    if (info.loop) loops.push_back(info);
  return loops;
}

class AudioClipSynthLoop : public ::testing::TestWithParam<ClipSynth::ClipInfo> {};

// Playing a loop puts the first sample right after the last, so that jump is measured against the
// 99.9th percentile of the jumps inside the clip. Using the percentile and not the maximum keeps
// one stray spike from excusing a bad seam.
TEST_P(AudioClipSynthLoop, JoinsItsEndToItsStartWithoutAClick) {
  const ClipSynth::ClipInfo info = GetParam();
  const ClipPtr clip = ClipSynth::Synthesize(info.name);
  const auto& s = clip->samples();
  // The seam should be no bigger a step than the sound's own busiest moments.
  std::vector<int> steps;
  steps.reserve(s.size());
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  // nth_element places just the one rank needed, without a full sort. Multiplying before dividing
  // keeps the index exact: 22050 samples give 22049 steps and index 22026, with 22 steps ranked
  // above it.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  const int busy = steps[steps.size() * 999 / 1000];
  const int seam = std::abs(s.front() - s.back());
  EXPECT_LE(seam, busy) << "seam step " << seam << " against " << busy;
}

// The clip's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, AudioClipSynthLoop, ::testing::ValuesIn(Loops()),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Catalogue, AudioClipSynthEvery,
                         ::testing::ValuesIn(ClipSynth::Catalogue()),
                         [](const auto& info) { return info.param.name; });

TEST(AudioClipSynth, CataloguesEveryClipTheGameNeeds) {
  std::set<std::string> names;
  for (const auto& info : ClipSynth::Catalogue()) {
    EXPECT_TRUE(names.insert(info.name).second) << "duplicate " << info.name;
  }
  for (std::string_view n :
       {ClipSynth::kMenuMusic, ClipSynth::kSelectionMusic, ClipSynth::kGameplayMusic,
        ClipSynth::kMinigunLoop, ClipSynth::kEngineLoop, ClipSynth::kWarningBeep,
        ClipSynth::kCityAmbience})
    EXPECT_TRUE(ClipSynth::Has(n)) << n;
  for (int n : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(ClipSynth::Has(ClipSynth::CutSceneName(n)));
  // Number 5 still yields a name, but the catalogue has no clip under it.
  EXPECT_FALSE(ClipSynth::Has(ClipSynth::CutSceneName(5)));
}

TEST(AudioClipSynth, SharedClipsAreMadeOnceAndOnlyWhenAsked) {
  const ClipPtr a = ClipSynth::Get(ClipSynth::kLevelFail);
  const ClipPtr b = ClipSynth::Get(ClipSynth::kLevelFail);
  ASSERT_TRUE(a);
  // Compares pointers: the second Get must return the same clip, not an equal one.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->hasSamples());
  // The count is known from length and rate alone, for example 39690 at 22050 Hz, whether or not
  // the samples exist yet.
  EXPECT_EQ(a->sampleCount(), static_cast<std::size_t>(std::lround(1.8 * a->sampleRate())));
  // The samples may already be there, so either state is accepted; if they are not, asking for
  // them must make them.
  if (!a->samplesReady()) {
    a->samples();
    EXPECT_TRUE(a->samplesReady());
  }
  EXPECT_EQ(a->samples().size(), a->sampleCount());
}

TEST(AudioClipSynth, IsTheSameEveryRun) {
  const ClipPtr a = ClipSynth::Synthesize(ClipSynth::kSpark);
  const ClipPtr b = ClipSynth::Synthesize(ClipSynth::kSpark);
  // Two separately made clips are compared sample by sample, so any noise in them has to repeat
  // exactly.
  EXPECT_EQ(a->samples(), b->samples());
}

TEST(AudioClipSynth, FollowsTheRequestedSampleRate) {
  const ClipPtr clip = ClipSynth::Synthesize(ClipSynth::kClick, 44100);
  EXPECT_EQ(clip->sampleRate(), 44100);
  EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(std::lround(0.05 * 44100)));
}

TEST(AudioClipSynth, AnUnknownNameGivesNoClipAndSaysSo) {
  LogCapture log;
  EXPECT_EQ(ClipSynth::Get("no_such_clip"), nullptr);
  EXPECT_EQ(ClipSynth::Synthesize("no_such_clip"), nullptr);
  // Each failed call logs its own line.
  EXPECT_EQ(log.Count("no_such_clip"), 2);
}

TEST(AudioClip, AGeneratorThatMiscountsCannotChangeTheLength) {
  // The generator returns 7 samples where 0.1 seconds at 1000 Hz calls for 100; the clip's own
  // count wins.
  AudioClip clip("odd", 0.1f, 1000, [](int, std::size_t) { return AudioClip::Samples(7, 1); });
  EXPECT_EQ(clip.samples().size(), 100u);
  EXPECT_FLOAT_EQ(clip.length(), 0.1f);
}

TEST(AudioClip, LengthFollowsSuppliedSamplesAndRefusesNonsense) {
  AudioClip made("pcm", AudioClip::Samples(11025, 0), 22050);
  EXPECT_FLOAT_EQ(made.length(), 0.5f);
  AudioClip negative("neg", -3.f);
  EXPECT_EQ(negative.length(), 0.f);
  // NaN needs its own case because it compares false with everything, so a plain check for below
  // zero would let it through.
  AudioClip nan("nan", std::nanf(""));
  EXPECT_EQ(nan.length(), 0.f);
  EXPECT_FALSE(nan.hasSamples());
  EXPECT_TRUE(nan.samples().empty());
}

}  // namespace
}  // namespace engine
