/*
 * Drives NullMixer by hand to show that voices keep time without any sound device. Play hands out
 * a voice id, Advance is the only clock, and the queries then tell whether the voice is playing,
 * paused or gone. Because the tests choose every time step, endings can be stated as exact frame
 * counts. The rest covers overlap, stopping, muting, bad input and ids from another mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/audio/NullMixer.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A clip with a length and no samples, which is enough for a mixer that only keeps time.
ClipPtr Clip(float seconds) { return std::make_shared<const AudioClip>("test", seconds); }

// Frames of 1/60 s until the voice has ended; -1 if it outlives the limit.
int FramesUntilEnded(NullMixer& mixer, VoiceId voice, int limit = 10000) {
  // Time moves before the voice is checked, so the least answer is 1. A paused voice would count
  // as ended too, so resume it first.
  for (int frame = 1; frame <= limit; ++frame) {
    mixer.Advance(kFrame);
    if (!mixer.IsPlaying(voice)) return frame;
  }
  return -1;
}

// The expected count is length / pitch * 60, rounded up to a whole frame: 0.25 / 0.86 is about
// 0.291 s, or 17.4 frames, so the voice ends on frame 18.
struct EndCase {
  float length;
  float pitch;
  int frames;
};

class AudioNullMixerEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(AudioNullMixerEnds, AfterLengthOverPitchSeconds) {
  const EndCase c = GetParam();
  NullMixer mixer;
  const VoiceId voice = mixer.Play(Clip(c.length), 1.f, c.pitch, false);
  ASSERT_NE(voice, kNoVoice);
  EXPECT_EQ(FramesUntilEnded(mixer, voice), c.frames);
  // A voice that has ended is dropped by the mixer, with no call to Stop.
  EXPECT_EQ(mixer.voiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, AudioNullMixerEnds,
                         ::testing::Values(EndCase{1.f, 1.f, 60}, EndCase{0.5f, 1.f, 30},
                                           EndCase{0.5f, 2.f, 15}, EndCase{0.5f, 0.5f, 60},
                                           EndCase{0.25f, 0.86f, 18},
                                           // A zero-length clip is over by the next frame.
                                           EndCase{0.f, 1.f, 1}));

TEST(AudioNullMixer, LoopNeverEndsAndItsPositionWraps) {
  NullMixer mixer;
  const VoiceId voice = mixer.Play(Clip(0.5f), 1.f, 1.f, true);
  for (int i = 0; i < 45; ++i) mixer.Advance(kFrame);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // 45 frames are 0.75 s, one whole pass of the 0.5 s clip and 0.25 s of the next.
  EXPECT_NEAR(mixer.Position(voice), 0.25f, 1e-4f);
}

TEST(AudioNullMixer, PauseFreezesTheVoiceAndResumeGoesOn) {
  NullMixer mixer;
  const VoiceId voice = mixer.Play(Clip(1.f), 1.f, 1.f, false);
  for (int i = 0; i < 30; ++i) mixer.Advance(kFrame);
  mixer.Pause(voice);
  for (int i = 0; i < 600; ++i) mixer.Advance(kFrame);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.IsPaused(voice));
  // A paused voice is not playing but still belongs to the mixer, so it counts and keeps its
  // position.
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_NEAR(mixer.Position(voice), 0.5f, 1e-4f);

  mixer.Resume(voice);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // Half of the one-second clip was left at the pause; the ten seconds spent paused use up none of
  // it.
  EXPECT_EQ(FramesUntilEnded(mixer, voice), 30);
}

TEST(AudioNullMixer, VoicesOfOneClipOverlapIndependently) {
  NullMixer mixer;
  const ClipPtr clip = Clip(0.5f);
  const VoiceId first = mixer.Play(clip, 1.f, 1.f, false);
  for (int i = 0; i < 15; ++i) mixer.Advance(kFrame);
  const VoiceId second = mixer.Play(clip, 0.3f, 1.f, false);
  EXPECT_NE(first, second);
  EXPECT_EQ(mixer.voiceCount(), 2);
  // The first voice had already played 15 of its 30 frames when the second began.
  EXPECT_EQ(FramesUntilEnded(mixer, first), 15);
  EXPECT_TRUE(mixer.IsPlaying(second));
  EXPECT_FLOAT_EQ(mixer.voice(second)->volume, 0.3f);
}

TEST(AudioNullMixer, StopEndsOneVoiceOnly) {
  NullMixer mixer;
  const VoiceId a = mixer.Play(Clip(1.f), 1.f, 1.f, true);
  const VoiceId b = mixer.Play(Clip(1.f), 1.f, 1.f, true);
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  // Stopping differs from pausing: the voice is neither playing nor paused afterwards, and its
  // position reads 0.
  EXPECT_FALSE(mixer.IsPaused(a));
  EXPECT_EQ(mixer.Position(a), 0.f);
  EXPECT_TRUE(mixer.IsPlaying(b));
  mixer.StopAll();
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioNullMixer, RefusesInvalidInputWithoutHarm) {
  NullMixer mixer;
  EXPECT_EQ(mixer.Play(nullptr, 1.f, 1.f, false), kNoVoice);
  // A refused Play does not count as a start.
  EXPECT_EQ(mixer.startCount(), 0);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Volume is held within 0 to 1, so 7 becomes 1 here and -3 becomes 0 below. NaN falls back to
  // silence for volume and to normal speed for pitch.
  const VoiceId loud = mixer.Play(Clip(1.f), 7.f, 1.f, false);
  const VoiceId bad = mixer.Play(Clip(1.f), nan, nan, false);
  EXPECT_EQ(mixer.voice(loud)->volume, 1.f);
  EXPECT_EQ(mixer.voice(bad)->volume, 0.f);
  EXPECT_EQ(mixer.voice(bad)->pitch, 1.f);
  mixer.SetVolume(loud, -3.f);
  EXPECT_EQ(mixer.voice(loud)->volume, 0.f);

  // Unknown, stale and empty ids change nothing.
  for (VoiceId id : {kNoVoice, VoiceId{987654321}}) {
    mixer.Pause(id);
    mixer.Resume(id);
    mixer.Stop(id);
    mixer.SetVolume(id, 0.5f);
    EXPECT_FALSE(mixer.IsPlaying(id));
  }
  // Time never runs backwards or jumps to NaN.
  mixer.Advance(-5.f);
  mixer.Advance(nan);
  mixer.Advance(std::numeric_limits<float>::infinity());
  // Both voices last one second and do not loop, so accepting the infinite step would have ended
  // them.
  EXPECT_EQ(mixer.voiceCount(), 2);
  EXPECT_EQ(mixer.Position(loud), 0.f);
}

TEST(AudioNullMixer, MuteKeepsEveryVoiceAsItWas) {
  NullMixer mixer;
  const VoiceId voice = mixer.Play(Clip(1.f), 0.6f, 1.f, true);
  mixer.SetMuted(true);
  EXPECT_TRUE(mixer.muted());
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // Muting is a state of the mixer and leaves the voice's own volume alone, so unmuting has
  // nothing to restore.
  EXPECT_FLOAT_EQ(mixer.voice(voice)->volume, 0.6f);
}

TEST(AudioNullMixer, IdsAreNotReusedAcrossMixers) {
  NullMixer first;
  const VoiceId old = first.Play(Clip(1.f), 1.f, 1.f, true);
  NullMixer second;
  const VoiceId fresh = second.Play(Clip(1.f), 1.f, 1.f, true);
  EXPECT_NE(old, fresh);
  // An id kept from one mixer must match nothing in the next, or its holder would control a
  // stranger's voice.
  EXPECT_FALSE(second.IsPlaying(old));
}

}  // namespace
}  // namespace engine
