// The game's window shows its first frame before the sound device is asked for, and the device
// then opens on the main loop's thread; a window closed first never opens it.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/RunLoop.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullMixer.h"
#include "support/WindowFixture.h"

namespace {

class WindowSoundDeviceTest : public testsupport::WindowGameTest {
 protected:
  struct Opening {
    std::thread::id thread;
    std::uint64_t framesPlayed;
  };
  std::vector<Opening> openings;

  void SetUp() override {
    WindowGameTest::SetUp();
    engine::Audio::SetDeviceOpener([this] {
      openings.push_back({std::this_thread::get_id(), engine::Time::frameCount()});
      return std::make_unique<engine::NullMixer>();
    });
  }
};

TEST_F(WindowSoundDeviceTest, TheDeviceOpensOnTheLoopsThreadAfterTheFirstFrameIsShown) {
  ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
  EXPECT_TRUE(openings.empty()) << "opening the window asked for the device";
  app::RunLoop loop{engine(),
                    window_.get(),
                    /*gameSecondsLimit=*/1e9,
                    /*benchFrames=*/3,
                    /*benchAfter=*/0.0,
                    /*statsEvery=*/std::nullopt};
  const app::LoopResult result = loop.Run();
  EXPECT_EQ(result.frames, 3);
  EXPECT_GT(result.firstFrameMs, 0.0);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].thread, std::this_thread::get_id());
  EXPECT_EQ(openings[0].framesPlayed, 1u);
}

TEST_F(WindowSoundDeviceTest, AWindowClosedBeforeItsFirstFrameNeverOpensTheDevice) {
  ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
  window_.reset();
  EXPECT_TRUE(engine::Audio::PollDevice());
  EXPECT_TRUE(openings.empty());
}

}  // namespace
