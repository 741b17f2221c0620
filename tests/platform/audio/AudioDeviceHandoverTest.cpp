// The sound device opens off the frame's path: frames go on with the null mixer until the
// device answers, then music already looping carries on on the device.
#include <chrono>
#include <thread>

#include "AudioTestFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"

namespace {

class AudioDeviceHandover : public testsupport::AudioTest {};

TEST_F(AudioDeviceHandover, LoopingMusicCarriesOverWhenTheDeviceArrives) {
  auto& music = engine::Scene::Create("Music").Add<engine::AudioSource>();
  music.clip = engine::ClipSynth::Get(engine::ClipSynth::kMenuMusic);
  music.loop = true;
  music.Play();
  auto& once = engine::Scene::Create("Once").Add<engine::AudioSource>();
  once.clip = engine::ClipSynth::Get(engine::ClipSynth::kMenuMusic);
  once.Play();

  engine::Audio::OpenDeviceInBackground("dummy");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!engine::Audio::PollDevice() && std::chrono::steady_clock::now() < until) {
    Frames(1);  // the game keeps running meanwhile
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(engine::Audio::PollDevice());
  if (engine::Audio::mixer().backendName() == "null") GTEST_SKIP() << "no SDL dummy driver";
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(once.isPlaying()) << "only loops carry over";
  engine::Audio::Reset();
}

}  // namespace
