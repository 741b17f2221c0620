// A level the content sets at dusk, in a real window (Xvfb, llvmpipe): from the same spot the
// picture reads darker than by day, and the facades show lit windows. The frames are written
// as PNGs (skyguard-day.png, skyguard-dusk.png in the temporary folder) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "scenes/CityLandmarks.h"
#include "scenes/Content.h"
#include "scenes/LevelContent.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/WindowFixture.h"

namespace {

class DuskWindowTest : public testsupport::WindowGameTest {
 protected:
  // The robot's view from the start of level 1, with the level's light.
  engine::Bitmap ViewInLevel(int level) {
    game::GameConstants::currentLevel = level;
    game::GameConstants::PlayLevel = true;
    engine::SceneManager::LoadImmediately("Loading");
    EXPECT_TRUE(engine().RunUntil([] { return engine::Scene::Find("Robot") != nullptr; }, 5.f));
    engine::SceneObject* robot = engine::Scene::Find("Robot");
    if (!robot) return {};
    if (engine::SceneObject* canvas = engine::Scene::Find("Canvas")) canvas->SetActive(false);
    const auto start = game::CityLandmarks::Find("start1");
    robot->transform().SetPosition(start->pos);
    robot->transform().SetEulerAngles({0.f, start->yaw, 0.f});
    engine().RunFor(1.5f);
    return engine().System<engine::Renderer>().ReadLastFrame();
  }
};

int Brightness(glm::u8vec4 c) { return c.r + c.g + c.b; }

TEST_F(DuskWindowTest, ADuskLevelReadsDarkerWithLitWindows) {
  ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
  game::RegisterScenes();
  game::ContentError error;
  const auto levels = game::ParseLevels(game::Content::File("levels.json"), "levels.json", error);
  ASSERT_TRUE(levels) << error.message;
  int duskLevel = -1;
  for (std::size_t i = 0; i < levels->size() && duskLevel < 0; ++i)
    if ((*levels)[i].timeOfDay == game::TimeOfDay::Dusk) duskLevel = static_cast<int>(i);
  ASSERT_GE(duskLevel, 0) << "no level is played at dusk";
  ASSERT_EQ((*levels)[1].timeOfDay, game::TimeOfDay::Day);

  const engine::Bitmap day = ViewInLevel(1);
  const engine::Bitmap dusk = ViewInLevel(duskLevel);
  ASSERT_FALSE(day.empty());
  ASSERT_FALSE(dusk.empty());
  const auto dir = std::filesystem::temp_directory_path();
  engine::PngWriter::Write((dir / "skyguard-day.png").string(), day);
  engine::PngWriter::Write((dir / "skyguard-dusk.png").string(), dusk);

  long long daySum = 0, duskSum = 0;
  int samples = 0;
  for (int y = 0; y < day.height; y += 6)
    for (int x = 0; x < day.width; x += 6) {
      daySum += Brightness(day.At(x, y));
      duskSum += Brightness(dusk.At(x, y));
      ++samples;
    }
  EXPECT_LT(duskSum * 10, daySum * 8)
      << "dusk " << duskSum / samples << " day " << daySum / samples;
  // Lit windows: warm and much brighter than the evening around them.
  const int duskMean = static_cast<int>(duskSum / samples);
  int glowing = 0;
  for (int y = 0; y < dusk.height; y += 6)
    for (int x = 0; x < dusk.width; x += 6) {
      const auto c = dusk.At(x, y);
      if (Brightness(c) > duskMean * 2 && c.r > c.b + 50) ++glowing;
    }
  EXPECT_GT(glowing, samples / 100) << glowing << " of " << samples << " samples glow";
}

}  // namespace
