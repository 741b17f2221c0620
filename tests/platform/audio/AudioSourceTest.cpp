/*
 * Checks how an AudioSource starts, changes and ends its voices, by running the engine frame by
 * frame and looking into the null mixer underneath. MakeSource puts a source with a clip on a new
 * scene object; a test then calls the source, moves time on with Frames and compares the source's
 * answers with the mixer's voices and start count. A frame lasts 1/60 s, so clip lengths turn into
 * exact frame counts, 0.5 s being 30 frames. The clips have a length but no samples, which is
 * enough for the null mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestFixture.h"
#include "platform/audio/NullMixer.h"

namespace engine {
namespace {

class AudioSourceTest : public testsupport::AudioTest {
 protected:
  // The object is active when Add runs, so the component is awake and enabled before its clip and
  // loop flag are set. A test that needs them in place earlier has to build an inactive object
  // itself.
  AudioSource& MakeSource(float clipSeconds = 1.f, bool looping = false) {
    SceneObject& obj = Scene::Create("speaker");
    AudioSource& s = obj.Add<AudioSource>();
    s.clip = Clip(clipSeconds);
    s.loop = looping;
    return s;
  }
};

TEST_F(AudioSourceTest, NothingSoundsUntilPlay) {
  AudioSource& s = MakeSource();
  Frames(3);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  SceneObject& obj = Scene::Create("speaker");
  // Kept inactive while the clip and the flag are set, since playOnAwake acts on enabling. The
  // sound then starts inside SetActive(true), with no frame in between.
  obj.SetActive(false);
  AudioSource& s = obj.Add<AudioSource>();
  s.clip = Clip(1.f);
  s.playOnAwake = true;
  EXPECT_FALSE(s.isPlaying());
  obj.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, EndsAfterItsLengthInFrames) {
  AudioSource& s = MakeSource(0.5f);
  s.Play();
  // The clip lasts 30 frames: it still sounds after 29, and the 30th ends it and frees its voice.
  Frames(29);
  EXPECT_TRUE(s.isPlaying());
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PitchShortensAndLengthensThePlay) {
  AudioSource& s = MakeSource(0.5f);
  s.SetPitch(2.f);
  s.Play();
  // At pitch 2 the 0.5 s clip takes 0.25 s, which is 15 frames.
  Frames(14);
  EXPECT_TRUE(s.isPlaying());
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SlowMotionDoesNotSlowTheSound) {
  AudioSource& s = MakeSource(0.5f);
  // If sound followed game time, 0.5 s at scale 0.3 would take 100 frames; ending within 30 shows
  // that it runs on unscaled time.
  Time::SetTimeScale(0.3f);
  s.Play();
  Frames(30);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningWithOneVoice) {
  AudioSource& s = MakeSource(2.f);
  s.Play();
  Frames(30);
  EXPECT_GT(s.time(), 0.4f);
  s.Play();
  EXPECT_EQ(s.time(), 0.f);
  // The second Play replaced the first voice: two starts in all, but one voice left.
  EXPECT_EQ(mixer().voiceCount(), 1);
  EXPECT_EQ(mixer().startCount(), 2);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheMainVoiceAlone) {
  AudioSource& s = MakeSource(2.f, true);
  s.SetVolume(0.5f);
  s.Play();
  Frames(12);
  const VoiceId main = s.mainVoice();
  const float before = s.time();

  const ClipPtr shot = Clip(0.25f, "shot");
  s.PlayOneShot(shot, 0.2f);
  Frames(6);
  s.PlayOneShot(shot, 0.2f);

  EXPECT_EQ(s.mainVoice(), main);
  // Six frames are 0.1 s, so the main voice moved on by just that, undisturbed by the two shots.
  EXPECT_NEAR(s.time(), before + 0.1f, 1e-4f);
  EXPECT_EQ(s.oneShotCount(), 2);
  EXPECT_EQ(mixer().voiceCount(), 3);
  for (const NullMixer::Voice& v : mixer().voices()) {
    if (v.id == main) continue;
    EXPECT_EQ(v.clip, shot);
    // A one-shot's loudness is the source's volume times its own scale, here 0.5 * 0.2 = 0.1.
    EXPECT_FLOAT_EQ(v.volume, 0.5f * 0.2f);
    EXPECT_FALSE(v.loop);
  }
  // The first shot ends on its own; the second is 6 frames behind.
  Frames(9);
  // A shot of 0.25 s lasts 15 frames. The first has now had 6 + 9 = 15 and is over; the second has
  // had 9 and needs 6 more.
  EXPECT_EQ(s.oneShotCount(), 1);
  Frames(6);
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, AOneShotAloneCountsAsPlaying) {
  AudioSource& s = MakeSource();
  s.PlayOneShot(Clip(0.1f), 1.f);
  EXPECT_TRUE(s.isPlaying());
  Frames(6);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource& s = MakeSource(1.f);
  s.Play();
  Frames(30);
  s.Pause();
  // These 2 s would have ended the 1 s clip if the pause did not hold it. It stopped at 0.5 s, so
  // 30 frames remain after UnPause.
  Frames(120);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  Frames(29);
  EXPECT_TRUE(s.isPlaying());
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheMainVoiceAndEveryOneShot) {
  AudioSource& s = MakeSource(1.f, true);
  s.Play();
  s.PlayOneShot(Clip(1.f), 1.f);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isPaused());
  EXPECT_EQ(mixer().voiceCount(), 0);
  // Unpausing a stopped source does not bring anything back.
  s.UnPause();
  EXPECT_FALSE(s.isPlaying());
}

// A volume to set and the volume that should result. The expected value of the not-a-number row is
// the 0.5 that the test sets first, so the two must change together.
struct VolumeCase {
  float set;
  float expected;
};

class AudioSourceVolume : public AudioSourceTest,
                          public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSourceVolume, IsClampedAndReachesTheSoundingVoices) {
  AudioSource& s = MakeSource(1.f, true);
  s.SetVolume(0.5f);
  s.Play();
  s.PlayOneShot(Clip(1.f), 0.5f);
  // Set while both voices sound, so the change has to reach voices already started. The one-shot
  // keeps its own scale: a volume of 0.25 leaves it at 0.25 * 0.5 = 0.125.
  s.SetVolume(GetParam().set);
  EXPECT_FLOAT_EQ(s.volume(), GetParam().expected);
  EXPECT_FLOAT_EQ(mixer().voice(s.mainVoice())->volume, GetParam().expected);
  for (const NullMixer::Voice& v : mixer().voices()) {
    if (v.id != s.mainVoice()) {
      EXPECT_FLOAT_EQ(v.volume, GetParam().expected * 0.5f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Values, AudioSourceVolume,
                         ::testing::Values(VolumeCase{0.25f, 0.25f}, VolumeCase{0.f, 0.f},
                                           VolumeCase{-1.f, 0.f}, VolumeCase{2.f, 1.f},
                                           // Not a number: the volume stays as it was.
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(),
                                                      0.5f}));

TEST_F(AudioSourceTest, PitchIsClampedAndIgnoresNonsense) {
  AudioSource& s = MakeSource();
  s.SetPitch(10.f);
  EXPECT_EQ(s.pitch(), AudioSource::kMaxPitch);
  s.SetPitch(-2.f);
  EXPECT_EQ(s.pitch(), AudioSource::kMinPitch);
  s.SetPitch(0.9f);
  // Finite values outside the range are clamped, but infinity is ignored and the earlier 0.9
  // stays.
  s.SetPitch(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(s.pitch(), 0.9f);
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceDoesNotStart) {
  AudioSource& s = MakeSource();
  LogCapture log;
  s.SetEnabled(false);
  s.Play();
  s.PlayOneShot(s.clip, 1.f);
  EXPECT_EQ(mixer().startCount(), 0);
  s.SetEnabled(true);
  s.gameObject().SetActive(false);
  s.Play();
  EXPECT_EQ(mixer().startCount(), 0);
  // One warning for each refused call: Play and PlayOneShot while disabled, and Play while the
  // object is inactive.
  EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 3);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingSilencesIt) {
  AudioSource& a = MakeSource(1.f, true);
  AudioSource& b = MakeSource(1.f, true);
  a.Play();
  a.PlayOneShot(Clip(1.f), 1.f);
  b.Play();
  a.gameObject().SetActive(false);
  // Deactivating ends both voices of a at once, which leaves the one of b. Destroying b takes
  // effect at the end of a frame, hence the Frames call before the next check.
  EXPECT_EQ(mixer().voiceCount(), 1);
  Scene::Destroy(b.gameObject());
  Frames(1);
  EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayWithoutAClipStartsNothingAndStopsTheOldVoice) {
  AudioSource& s = MakeSource(1.f, true);
  s.Play();
  s.clip = nullptr;
  // Play ends the old voice even though there is no clip to start in its place.
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, TheStartObserverHearsEveryStartedVoice) {
  std::vector<std::string> heard;
  Audio::SetStartObserver([&](const AudioSource& src, bool oneShot) {
    heard.push_back(src.gameObject().name() + (oneShot ? ":oneshot" : ":play"));
  });
  AudioSource& s = MakeSource();
  s.Play();
  s.PlayOneShot(s.clip, 0.5f);
  s.PlayOneShot(nullptr, 0.5f);
  s.clip = nullptr;
  s.Play();
  // Four calls but two entries: the observer hears of voices that really started, and a null clip
  // starts none.
  EXPECT_EQ(heard, (std::vector<std::string>{"speaker:play", "speaker:oneshot"}));
}

TEST_F(AudioSourceTest, InstallingAMixerEndsTheOldVoicesAndKeepsMute) {
  AudioSource& s = MakeSource(1.f, true);
  s.Play();
  Audio::SetMuted(true);
  // The looping voice goes with the old mixer, while the mute setting is carried over to the new
  // one. The source needs no repair and can simply play again.
  Audio::Install(std::make_unique<NullMixer>());
  EXPECT_TRUE(Audio::mixer().muted());
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Audio::SetMuted(false);
  EXPECT_FALSE(Audio::mixer().muted());
}

TEST_F(AudioSourceTest, InstallingNothingFallsBackToTheNullMixer) {
  // A null argument still leaves a mixer installed, so Audio::mixer() has an object to refer to.
  Audio::Install(nullptr);
  EXPECT_EQ(Audio::mixer().backendName(), "null");
}

}  // namespace
}  // namespace engine
