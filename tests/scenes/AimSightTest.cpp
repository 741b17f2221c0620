// The crosshair and the robot's thinning as the game builds them: both sit on the screen point
// where the gun's aim line really ends (on an enemy, on a wall, or at its far end in the open),
// and the robot thins out there only while the gun is out and its body covers that point.
#include <glm/geometric.hpp>

#include "RobotInCityFixture.h"
#include "hero/AimSeeThrough.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hud/AimReticle.h"
#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/WeaponLooks.h"

namespace {

using namespace scenetest;

class AimSight : public RobotInCity {
 protected:
  void SetUp() override {
    RobotInCity::SetUp();
    game::GpUiManager* hud = nullptr;
    {
      engine::Scene::BuildScope scope;
      engine::SceneObject& canvas = engine::Scene::Create("Canvas");
      canvas.Add<engine::Canvas>();
      hud = &game::HudBuilder::Build(canvas);
      game::WireCrosshair(*hud, *robot.gun);
    }
    hud->gameObject().SetActive(true);
    reticle = hud->gameObject().Get<game::AimReticle>();
    seeThrough = robot.robot->Get<game::AimSeeThrough>();
    // As the level wires it: the robot thins out while the crosshair may show.
    seeThrough->weaponControl = reticle->weaponControl.get();
  }

  // The controls as play shows them: the fire button and the crosshair up.
  void ControlsUp(bool up) {
    reticle->weaponControl->SetActive(up);
    reticle->reticle->SetActive(up);
  }

  // Where the aim line ends, found here: the first thing on it, the robot left out, else its
  // far end.
  glm::vec3 AimLineEnd() const {
    const glm::vec3 from = robot.gun->transform().position();
    const glm::vec3 to = robot.gun->gameObject().child(0)->transform().position();
    const auto hit = engine::Physics::RaycastIgnoring(*robot.robot, from, glm::normalize(to - from),
                                                      glm::distance(from, to));
    return hit ? hit->point : to;
  }

  glm::vec2 CanvasSize() const {
    return reticle->reticle->Get<engine::RectTransform>()->canvas()->size();
  }

  // The viewport point the robot's camera sees p at.
  glm::vec2 OnScreen(const glm::vec3& p) const {
    const glm::vec2 size = CanvasSize();
    return glm::vec2(robot.camera->Get<engine::Camera>()->WorldToViewportPoint(p, size.x / size.y));
  }

  engine::SceneObject& StandingEnemy(glm::vec3 at) {
    engine::SceneObject* e = nullptr;
    {
      engine::Scene::BuildScope scope;
      e = &game::BuildEnemy("Enemy", at, nullptr);
    }
    e->Get<engine::EnemyAI>()->SetEnabled(false);
    e->Get<engine::NPCAttack>()->SetEnabled(false);
    return *e;
  }

  game::AimReticle* reticle = nullptr;
  game::AimSeeThrough* seeThrough = nullptr;
};

enum class Aim { Enemy, Wall, OpenSky };

struct AimCase {
  const char* name;
  glm::vec3 robotAt;
  Aim on;
};

class AimSightMarks : public AimSight, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimSightMarks, TheCrosshairAndTheThinningSitWhereTheAimLineEnds) {
  const AimCase& c = GetParam();
  engine::SceneObject* enemy =
      c.on == Aim::Enemy ? &StandingEnemy(c.robotAt + glm::vec3(0.6f, 0.f, 8.f)) : nullptr;
  Start(c.robotAt, 0.f);
  ControlsUp(true);
  Frames(20);

  const glm::vec3 end = AimLineEnd();
  const glm::vec3 farEnd = robot.gun->gameObject().child(0)->transform().position();
  switch (c.on) {
    case Aim::Enemy:
      ASSERT_EQ(robot.gun->hit.object, enemy);
      break;
    case Aim::Wall:
      ASSERT_NEAR(end.z, kFaceZ, 0.05f) << "the line does not end on the building's face";
      break;
    case Aim::OpenSky:
      ASSERT_LT(glm::distance(end, farEnd), 1e-3f) << "the line meets something";
      break;
  }
  const glm::vec2 expected = OnScreen(end);
  ASSERT_TRUE(reticle->reticle->activeSelf());
  const glm::vec2 crosshair = reticle->reticle->Get<engine::RectTransform>()->anchoredPosition;
  EXPECT_LT(glm::distance(crosshair, (expected - 0.5f) * CanvasSize()), 0.5f)
      << "the crosshair is not on the aim line's end";
  EXPECT_LT(glm::distance(seeThrough->point, expected), 1e-4f)
      << "the robot thins out round another point than the crosshair's";
  const auto* body = robot.body;
  ASSERT_NE(body, nullptr);
  EXPECT_LT(glm::distance(body->fadeAround.point, expected), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AimSightMarks,
                         ::testing::Values(AimCase{"OnAnEnemy", glm::vec3(0.f), Aim::Enemy},
                                           AimCase{"OnAWall", glm::vec3(0.f), Aim::Wall},
                                           AimCase{"IntoOpenSky", glm::vec3(30.f, 0.f, 0.f),
                                                   Aim::OpenSky}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FadeCase {
  const char* name;
  float viewYaw;  // the orbit camera's yaw, the robot facing 0
  bool gunShown;
  bool controlsUp;
  bool thins;
};

class AimSightFade : public AimSight, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AimSightFade, TheRobotThinsOnlyWhileTheGunIsOutAndItsBodyCoversTheCrosshair) {
  const FadeCase& c = GetParam();
  Start(glm::vec3(30.f, 0.f, 0.f), 0.f);
  robot.gun->gameObject().SetActive(c.gunShown);
  ControlsUp(c.controlsUp);
  // The stick is idle, so the camera orbits and keeps the yaw it is given.
  robot.robot->Get<game::HeroCamera>()->xAngl = c.viewYaw;
  Frames(15);

  EXPECT_EQ(seeThrough->covers, c.thins);
  EXPECT_FLOAT_EQ(seeThrough->amount, c.thins ? 1.f : 0.f);
  const auto parts = robot.robot->GetAllInChildren<engine::ModelRenderer>(true);
  ASSERT_GE(parts.size(), 3u) << "the body, the minigun and the launcher";
  for (const engine::ModelRenderer* part : parts) EXPECT_EQ(part->fadeAround.on(), c.thins);
  if (!c.thins) return;

  // It goes as it came, over a few frames, once the controls go (a dialog opens).
  ControlsUp(false);
  Frames(1);
  EXPECT_GT(seeThrough->amount, 0.f) << "the robot popped back";
  Frames(10);
  EXPECT_EQ(seeThrough->amount, 0.f);
  EXPECT_FALSE(robot.body->fadeAround.on());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimSightFade,
    ::testing::Values(FadeCase{"GunOutCrosshairOnTheRobot", 0.f, true, true, true},
                      FadeCase{"GunOutCrosshairBesideTheRobot", 40.f, true, true, false},
                      FadeCase{"GunPutAway", 0.f, false, true, false},
                      FadeCase{"ControlsDown", 0.f, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
