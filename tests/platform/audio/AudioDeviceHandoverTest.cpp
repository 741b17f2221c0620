// The sound device opens off the first frame's path: put off until frames have been shown, then
// opened on the main thread (never a worker, which raced SDL's start-up), with looping music
// carried over from the null mixer.
#include <thread>
#include <vector>

#include "AudioTestFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SdlMixer.h"

namespace {

class AudioDeviceHandover : public testsupport::AudioTest {
 protected:
  struct Opening {
    std::thread::id thread;
    int shownFrames;
  };
  std::vector<Opening> openings;
  int shownFrames = 0;

  void UseRecordingOpener() {
    engine::Audio::SetDeviceOpener([this] {
      openings.push_back({std::this_thread::get_id(), shownFrames});
      return std::make_unique<engine::NullMixer>();
    });
  }
  // One frame played and shown, then the poll the main loop makes after it.
  bool ShowFrame() {
    Frames(1);
    ++shownFrames;
    return engine::Audio::PollDevice();
  }
};

TEST_F(AudioDeviceHandover, APutOffDeviceOpensOnThisThreadOnceItsFramesAreShown) {
  UseRecordingOpener();
  engine::Audio::OpenDeviceAfterFrames(2);
  EXPECT_TRUE(openings.empty());
  EXPECT_FALSE(ShowFrame());
  EXPECT_TRUE(openings.empty());
  EXPECT_TRUE(ShowFrame());
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].thread, std::this_thread::get_id());
  EXPECT_EQ(openings[0].shownFrames, 2);
  EXPECT_TRUE(ShowFrame());
  EXPECT_EQ(openings.size(), 1u) << "opened once";
}

TEST_F(AudioDeviceHandover, ACancelledOpenNeverHappens) {
  UseRecordingOpener();
  engine::Audio::OpenDeviceAfterFrames(1);
  engine::Audio::CancelPendingDevice();  // the window closed first
  EXPECT_TRUE(ShowFrame());
  EXPECT_TRUE(openings.empty());
}

TEST_F(AudioDeviceHandover, LoopingMusicCarriesOverWhenTheDeviceArrives) {
  auto& music = engine::Scene::Create("Music").Add<engine::AudioSource>();
  music.clip = engine::ClipSynth::Get(engine::ClipSynth::kMenuMusic);
  music.loop = true;
  music.Play();
  auto& once = engine::Scene::Create("Once").Add<engine::AudioSource>();
  once.clip = engine::ClipSynth::Get(engine::ClipSynth::kMenuMusic);
  once.Play();

  engine::Audio::SetDeviceOpener([] { return engine::SdlMixer::Open("dummy"); });
  engine::Audio::OpenDeviceAfterFrames(1);
  ASSERT_TRUE(ShowFrame());
  if (engine::Audio::mixer().backendName() == "null") GTEST_SKIP() << "no SDL dummy driver";
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(once.isPlaying()) << "only loops carry over";
  engine::Audio::Reset();
}

}  // namespace
