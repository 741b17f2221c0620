// The garage in a real window (Xvfb, llvmpipe): each of the five robots is drawn from its 3D model
// in the picture area, and no two robots look alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/WindowFixture.h"

namespace {

using engine::Bitmap;
using engine::SceneObject;

// SetUp brings the game to the open garage in a real window. The test then steps through the
// robots, reads each frame back with and without the robot's model, and compares the cropped
// pictures with each other.
class GarageWindowTest : public testsupport::WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it has to be checked
    // here before a window is opened.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
    game::RegisterScenes();
    // A returning player: no first-start reward over the screens, no garage demonstration.
    engine::PlayerPrefs::SetInt("playingForTheFirstTime", 1);
    engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::RobotSelectionFirstTime, 1);
    // Every robot owned, so none is darkened by the lock.
    for (const std::string* key : {&game::MyPlayerPrefs::robot1, &game::MyPlayerPrefs::robot2,
                                   &game::MyPlayerPrefs::robot3, &game::MyPlayerPrefs::robot4})
      engine::PlayerPrefs::SetInt(*key, 1);
    // Makes the scene open by way of the loading-ads cover and the level selection, not the main
    // menu.
    game::GameConstants::TakeToSs = true;
    engine::SceneManager::LoadImmediately("GamePlay");
    // The cover goes away by itself after a while. Pressing a card has to wait for that, for at
    // most 7 seconds.
    ASSERT_TRUE(engine().RunUntil(
        [] {
          return engine::Scene::Find("LevelSelection") && !engine::Scene::Find("LoadingAdsPanel");
        },
        7.f));
    ASSERT_TRUE(engine::UiInteraction::PressButton("LevelCard0"));
    engine().RunFor(0.1f);
    ASSERT_TRUE(engine::Scene::Find("RobotSelection"));
  }

  // Runs the engine for a moment before reading, so that an arrow press or a model switched on or
  // off just before is in the picture returned.
  static Bitmap Frame() {
    engine::Engine::Get().RunFor(0.1f);
    return engine::Engine::Get().System<engine::Renderer>().ReadLastFrame();
  }

  // The robot's picture in frame pixels (rows top first), from the picture's place on the canvas.
  struct Box {
    int x0, y0, x1, y1;
  };
  static Box PictureBox(int robot, const Bitmap& frame) {
    SceneObject* picture = engine::Scene::Find("Robot" + std::to_string(robot) + "Picture");
    EXPECT_TRUE(picture) << "robot " << robot << " has no picture on screen";
    // The EXPECT above records the failure but does not return, and ASSERT cannot be used in a
    // function that returns a value. The empty box keeps the null pointer from being followed.
    if (!picture) return {0, 0, 0, 0};
    SceneObject* model = picture->FindChild("Model");
    const engine::Canvas* canvas = model->GetInParent<engine::Canvas>();
    const engine::UiRect r = engine::Canvas::WorldRectOf(*model);
    const glm::vec2 a = canvas->CanvasToScreen(r.min), b = canvas->CanvasToScreen(r.max);
    // Screen y grows upwards while frame rows grow downwards, so the upper corner gives the first
    // row. In a frame 720 high, y from 100 to 400 becomes rows 320 to 620.
    return {static_cast<int>(a.x), frame.height - static_cast<int>(b.y), static_cast<int>(b.x),
            frame.height - static_cast<int>(a.y)};
  }

  // Sum of the three channel differences, from 0 to 765, with alpha left out. The bytes are
  // promoted to int before subtracting, so a negative difference does not wrap round.
  static int Difference(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
};

TEST_F(GarageWindowTest, EachRobotIsDrawnFromItsModelAndLooksItsOwn) {
  engine::LogCapture log;
  std::vector<Bitmap> pictures;
  Box box{};
  for (int robot = 0; robot < 5; ++robot) {
    SCOPED_TRACE("robot " + std::to_string(robot));
    // The garage opens on robot 0, so the arrow is needed from the second robot on.
    if (robot > 0) {
      ASSERT_TRUE(engine::UiInteraction::PressButton("RobotRightArrow"));
    }
    const Bitmap with = Frame();
    ASSERT_FALSE(with.empty());
    box = PictureBox(robot, with);
    // The same picture area with the robot's model taken off the stage: the empty background.
    SceneObject* model = engine::Scene::Find("RobotPreview" + std::to_string(robot));
    ASSERT_TRUE(model) << "the robot's model is not on the stage";
    // Only the model goes, while the picture's frame and background stay, so what differs between
    // the two frames is the robot itself.
    model->SetActive(false);
    const Bitmap without = Frame();
    model->SetActive(true);

    int drawn = 0;
    Bitmap crop(box.x1 - box.x0, box.y1 - box.y0);
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) {
        // Small shifts in shade do not count as robot: 13 in every channel makes 39 and is
        // ignored, 14 in every channel makes 42 and counts.
        if (Difference(with.At(x, y), without.At(x, y)) > 40) ++drawn;
        crop.Set(x - box.x0, y - box.y0, with.At(x, y));
      }
    const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
    // At least about a twentieth of the picture must be robot. For 300 by 200 pixels that is more
    // than 3000.
    EXPECT_GT(drawn, area / 20) << "the robot hardly shows in its picture (" << drawn << " of "
                                << area << " pixels)";
    pictures.push_back(std::move(crop));
  }
  // Compares each pair once, ten pairs for five robots.
  for (std::size_t a = 0; a < pictures.size(); ++a)
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      long long total = 0;
      for (int y = 0; y < pictures[a].height; ++y)
        for (int x = 0; x < pictures[a].width; ++x)
          total += Difference(pictures[a].At(x, y), pictures[b].At(x, y));
      // The average runs over the whole picture, background included, so a difference in part of
      // it is diluted: a tenth of the pixels differing by 50 gives 5, just enough to pass.
      const double mean = static_cast<double>(total) / (pictures[a].width * pictures[a].height);
      EXPECT_GT(mean, 4.0) << "robots " << a << " and " << b << " look the same";
    }
  // The capture was started before the first frame was read, so this covers the drawing of all
  // five robots.
  EXPECT_EQ(log.Count("GL error"), 0);
}

}  // namespace
