// Boots a level in a real window on a private Xvfb display (llvmpipe), stands the robot at the
// start of a level of the city and checks that the city is what fills the view: taking the
// city away changes much of the picture above the streets. The frames are written as PNGs
// (skyguard-city-<start>.png in the temporary folder) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "scenes/CityLandmarks.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/WindowFixture.h"

namespace {

class WindowCityTest : public testsupport::WindowGameTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowCityTest, TheCityFillsTheViewFromALevelsStart) {
  engine::LogCapture log;
  ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
  game::RegisterScenes();
  game::GameConstants::currentLevel = 1;
  game::GameConstants::PlayLevel = true;
  engine::SceneManager::LoadImmediately("Loading");
  // The robot and its camera wait at the level's start from the first frame of the level.
  ASSERT_TRUE(engine().RunUntil([] { return engine::Scene::Find("Robot") != nullptr; }, 5.f));
  const auto start = game::CityLandmarks::Find(GetParam());
  ASSERT_TRUE(start);
  engine::SceneObject* robot = engine::Scene::Find("Robot");
  // This looks at the city, not the interface: the HUD (and its loading cover) goes.
  if (engine::SceneObject* canvas = engine::Scene::Find("Canvas")) canvas->SetActive(false);
  robot->transform().SetPosition(start->pos);
  robot->transform().SetEulerAngles({0.f, start->yaw, 0.f});
  engine().RunFor(1.5f);  // the follow camera settles behind the robot

  auto& renderer = engine().System<engine::Renderer>();
  const engine::Bitmap withCity = renderer.ReadLastFrame();
  const int cityCalls = renderer.lastDrawCalls();
  engine::Scene::Find("CityMeshes")->SetActive(false);
  engine().RunFor(0.1f);
  const engine::Bitmap without = renderer.ReadLastFrame();
  ASSERT_FALSE(withCity.empty());
  ASSERT_EQ(withCity.width, without.width);

  const auto dir = std::filesystem::temp_directory_path();
  engine::PngWriter::Write((dir / (std::string("skyguard-city-") + GetParam() + ".png")).string(),
                           withCity);
  // Rows from a fifth to three fifths of the way down: above the street, below the HUD bars.
  int changed = 0, samples = 0;
  for (int y = withCity.height / 5; y < withCity.height * 3 / 5; y += 8)
    for (int x = 0; x < withCity.width; x += 8) {
      const auto a = withCity.At(x, y), b = without.At(x, y);
      ++samples;
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++changed;
    }
  EXPECT_GT(changed, samples / 5) << "little of the view is the city (" << changed << " of "
                                  << samples << " samples)";
  RecordProperty("draw_calls", cityCalls);
  RecordProperty("draw_calls_without_city", renderer.lastDrawCalls());
  EXPECT_EQ(log.Count("GL error"), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowCityTest, ::testing::Values("start1", "start17"));

}  // namespace
