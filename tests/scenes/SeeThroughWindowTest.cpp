// The see-through looks in a real window (Xvfb, llvmpipe), with the game's time stopped so two
// frames differ only by the look: a street lamp between the camera and the robot is drawn thinned
// and whole without; with the gun out the robot thins round the crosshair, and nothing else
// in the picture changes (its shadow on the street stays). The frames are written as PNGs
// (skyguard-clearview-*.png, skyguard-seethrough-*.png in the temporary folder) for a person
// to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "LampSpot.h"
#include "hero/AimSeeThrough.h"
#include "hero/HeroCamera.h"
#include "hero/HeroClearView.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/core/Time.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "scenes/Content.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/WindowFixture.h"

namespace {

class SeeThroughWindowTest : public testsupport::WindowGameTest {
 protected:
  engine::Bitmap Frame() {
    engine().RunFor(0.3f);
    return engine().System<engine::Renderer>().ReadLastFrame();
  }
  static void Save(const char* name, const engine::Bitmap& b) {
    engine::PngWriter::Write((std::filesystem::temp_directory_path() / name).string(), b);
  }
  // Pixels that differ between two frames inside [x0, x1) x [y0, y1), rows from the top.
  static int Differing(const engine::Bitmap& a, const engine::Bitmap& b, int x0, int y0, int x1,
                       int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) n += a.At(x, y) != b.At(x, y);
    return n;
  }
  // Where the robot's camera draws p, in pixels from the top left.
  glm::ivec2 Pixel(const engine::Camera& view, const glm::vec3& p, const engine::Bitmap& b) const {
    const glm::vec3 v = view.WorldToViewportPoint(p, float(b.width) / float(b.height));
    return {int(v.x * b.width), int((1.f - v.y) * b.height)};
  }
};

TEST_F(SeeThroughWindowTest, ALampBeforeTheRobotAndTheRobotBeforeTheCrosshairAreDrawnThinned) {
  ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
  game::RegisterScenes();
  game::ContentError error;
  const auto city = game::ParseCity(game::Content::File("city.json"), "city.json", error);
  ASSERT_TRUE(city) << error.message;
  game::GameConstants::currentLevel = 1;
  game::GameConstants::PlayLevel = true;
  engine::SceneManager::LoadImmediately("Loading");
  ASSERT_TRUE(engine().RunUntil([] { return engine::Scene::Find("Robot") != nullptr; }, 5.f));
  engine::SceneObject& robot = *engine::Scene::Find("Robot");
  if (engine::SceneObject* canvas = engine::Scene::Find("Canvas")) canvas->SetActive(false);
  const engine::LayerMask solids = engine::Physics::CollidingLayers(engine::Layers::kPlayer) &
                                   ~engine::Physics::LayerBit(engine::Layers::kPlayer);
  const auto spot = scenetest::FindLampWithRoom(*city, solids);
  ASSERT_TRUE(spot) << "no street lamp with open ground beside it";
  robot.transform().SetPosition(spot->lamp + spot->dir * 3.f + glm::vec3(0.f, 0.2f, 0.f));
  const float yaw = glm::degrees(std::atan2(spot->dir.x, spot->dir.z));
  robot.transform().SetEulerAngles({0.f, yaw, 0.f});
  engine().RunFor(0.3f);
  // The stick is idle: the camera orbits and keeps the yaw it is given, behind the robot.
  robot.Get<game::HeroCamera>()->xAngl = yaw;
  engine().RunFor(1.2f);
  engine::Time::SetTimeScale(0.f);

  // The lamp between camera and robot.
  auto* clear = robot.Get<game::HeroClearView>();
  const engine::Camera& view = *engine::Camera::Current();
  const engine::Bitmap thinned = Frame();
  clear->SetEnabled(false);
  engine::Scene::Find("RobotCamera")->Get<engine::Camera>()->clearView.amount = 0.f;
  const engine::Bitmap whole = Frame();
  clear->SetEnabled(true);
  Save("skyguard-clearview-on.png", thinned);
  Save("skyguard-clearview-off.png", whole);
  const glm::ivec2 top = Pixel(view, spot->lamp + glm::vec3(0.f, 2.6f, 0.f), whole);
  const glm::ivec2 foot = Pixel(view, spot->lamp + glm::vec3(0.f, 0.6f, 0.f), whole);
  const int columns = std::max(4, whole.width / 60);
  const int lampPixels = Differing(thinned, whole, top.x - columns, std::min(top.y, foot.y),
                                   top.x + columns, std::max(top.y, foot.y));
  EXPECT_GT(lampPixels, columns * std::abs(foot.y - top.y) / 4)
      << "the lamp post is drawn whole in front of the robot";

  // The gun out, the crosshair on the robot's back.
  auto* seeThrough = robot.Get<game::AimSeeThrough>();
  seeThrough->gun->gameObject().SetActive(true);
  seeThrough->weaponControl = nullptr;
  const engine::Bitmap faded = Frame();
  ASSERT_TRUE(seeThrough->covers) << "the crosshair is not over the robot";
  seeThrough->SetEnabled(false);
  for (auto* part : robot.GetAllInChildren<engine::ModelRenderer>(true)) part->fadeAround = {};
  const engine::Bitmap solid = Frame();
  Save("skyguard-seethrough-on.png", faded);
  Save("skyguard-seethrough-off.png", solid);
  const glm::ivec2 c(int(seeThrough->point.x * solid.width),
                     int((1.f - seeThrough->point.y) * solid.height));
  const int r = int(seeThrough->radius * solid.height) + 2;
  EXPECT_GT(Differing(faded, solid, c.x - r, c.y - r, c.x + r, c.y + r), r * r / 4)
      << "the robot is drawn whole over the crosshair";
  // Outside the disc nothing changed: the rest of the robot, and its shadow on the street.
  EXPECT_EQ(Differing(faded, solid, 0, 0, solid.width, c.y - r), 0);
  EXPECT_EQ(Differing(faded, solid, 0, c.y + r, solid.width, solid.height), 0);
  engine::Time::SetTimeScale(1.f);
}

}  // namespace
