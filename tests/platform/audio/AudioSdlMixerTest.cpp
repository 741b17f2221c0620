/*
 * Checks the SDL mixer backend through its public calls: a test starts voices from clips and then
 * asks about them by the id that Play returned. The fixture opens a new mixer for each test and
 * owns it; two tests close it early with reset, to see that closing and clip warm-up get along.
 * The device plays in real time, so the tests look at a voice right after a call, or loop it,
 * instead of waiting for an end. The last test opens the mixer itself with a driver name that does
 * not exist.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SdlMixer.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// SDL's dummy driver stands in for a sound card: it opens on any machine and consumes audio in
// real time, so the channel bookkeeping runs for real.
class AudioSdlMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    mixer_ = SdlMixer::Open("dummy");
    // A skip in SetUp also keeps the test body from running, so the bodies can use mixer_ without
    // a null check.
    if (!mixer_) GTEST_SKIP() << "SDL dummy audio driver unavailable";
  }
  std::unique_ptr<SdlMixer> mixer_;
};

TEST_F(AudioSdlMixer, PlaysPausesResumesAndStops) {
  const ClipPtr clip = ClipSynth::Get(ClipSynth::kMenuMusic);
  const VoiceId voice = mixer_->Play(clip, 0.4f, 1.f, true);
  ASSERT_NE(voice, kNoVoice);
  EXPECT_TRUE(mixer_->IsPlaying(voice));
  mixer_->Pause(voice);
  EXPECT_FALSE(mixer_->IsPlaying(voice));
  EXPECT_TRUE(mixer_->IsPaused(voice));
  const float held = mixer_->Position(voice);
  // The two reads must match exactly, because a paused voice keeps its place while the device runs
  // on.
  EXPECT_EQ(mixer_->Position(voice), held);
  mixer_->Resume(voice);
  EXPECT_TRUE(mixer_->IsPlaying(voice));
  mixer_->Stop(voice);
  EXPECT_FALSE(mixer_->IsPlaying(voice));
  EXPECT_EQ(mixer_->voiceCount(), 0);
}

TEST_F(AudioSdlMixer, OneClipOverlapsOnSeveralChannelsAtSeveralPitches) {
  const ClipPtr shot = ClipSynth::Get(ClipSynth::kEnemyFire);
  const VoiceId a = mixer_->Play(shot, 0.1f, 0.86f, false);
  const VoiceId b = mixer_->Play(shot, 0.1f, 0.93f, false);
  const VoiceId c = mixer_->Play(shot, 0.1f, 1.f, false);
  EXPECT_NE(a, kNoVoice);
  EXPECT_NE(b, kNoVoice);
  EXPECT_NE(c, kNoVoice);
  // The three starts share one clip, so a count of 3 shows that a later start takes a channel of
  // its own and does not replace an earlier voice.
  EXPECT_EQ(mixer_->voiceCount(), 3);
  mixer_->StopAll();
  EXPECT_EQ(mixer_->voiceCount(), 0);
  EXPECT_FALSE(mixer_->IsPlaying(a));
}

TEST_F(AudioSdlMixer, MoreVoicesThanChannelsFailQuietly) {
  const ClipPtr loop = ClipSynth::Get(ClipSynth::kEngineLoop);
  int started = 0;
  // Looping voices do not end by themselves and free a channel, so the last 5 calls find none left
  // and return kNoVoice. A volume of 0 still takes up a channel.
  for (int i = 0; i < SdlMixer::kChannels + 5; ++i)
    if (mixer_->Play(loop, 0.f, 1.f, true) != kNoVoice) ++started;
  EXPECT_EQ(started, SdlMixer::kChannels);
}

TEST_F(AudioSdlMixer, ALengthOnlyClipCannotPlayOnADevice) {
  // This clip has a name and a length but no function that makes samples, so there is nothing to
  // hand to the device.
  EXPECT_EQ(mixer_->Play(std::make_shared<const AudioClip>("silent", 1.f), 1.f, 1.f, false),
            kNoVoice);
  EXPECT_EQ(mixer_->Play(nullptr, 1.f, 1.f, false), kNoVoice);
}

TEST_F(AudioSdlMixer, MuteSilencesTheOutputOnly) {
  const VoiceId voice = mixer_->Play(ClipSynth::Get(ClipSynth::kFlyingLoop), 1.f, 1.f, true);
  mixer_->SetMuted(true);
  EXPECT_TRUE(mixer_->muted());
  EXPECT_TRUE(mixer_->IsPlaying(voice));
  mixer_->SetMuted(false);
}

TEST_F(AudioSdlMixer, WarmUpMakesEachClipOnceWhoeverAsksFirst) {
  // Atomic because the warmer and the main thread may both run a clip's maker.
  std::atomic<int> made{0};
  std::vector<ClipPtr> clips;
  for (int i = 0; i < 6; ++i) {
    clips.push_back(std::make_shared<const AudioClip>("warm" + std::to_string(i), 0.5f, 22050,
                                                      [&made](int, std::size_t n) {
                                                        ++made;
                                                        return AudioClip::Samples(n, 100);
                                                      }));
  }
  mixer_->WarmUp(clips);
  // The main thread may ask at the same time as the warmer; either way each clip is made once.
  for (const ClipPtr& clip : clips) {
    // 0.5 s at 22050 samples a second gives 11025.
    EXPECT_EQ(clip->samples().size(), 11025u);
    EXPECT_TRUE(clip->samplesReady());
  }
  // Closed before the count is read, and before made, which the clips' makers hold by reference,
  // goes out of scope.
  mixer_.reset();
  EXPECT_EQ(made.load(), 6);
}

TEST_F(AudioSdlMixer, ClosingWhileWarmingUpWaitsForTheWarmer) {
  mixer_->WarmUp(ClipSynth::SharedClips());
  mixer_.reset();
  // Nothing is compared: a crash or a hang inside reset is what would fail this test.
  SUCCEED();
}

// Has a suite name of its own because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(AudioSdlMixerOpen, AMissingDeviceGivesNoMixerAndOneLogLine) {
  LogCapture log;
  EXPECT_EQ(SdlMixer::Open("no_such_audio_driver"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no audio device"));
}

}  // namespace
}  // namespace engine
