// The robot's weapons and camera effects as the game builds them: the shake shows on the follow
// camera, the minigun aims with the view in flight and can hit a street enemy below, and a
// missile blows up in an enemy's blast volume.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "RobotInCityFixture.h"
#include "hero/HomingMissile_Launcher.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/RocketDamage_AreaHandler.h"
#include "hero/ShakeCamera.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {

using game::MiniGun_FireScript_Handler;
using namespace scenetest;

constexpr float kGunReach = 40.f;  // the aim line's far end, as the robot builder places it

class RobotWeapons : public RobotInCity {
 protected:
  // A street enemy that stands still and holds its fire.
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

  engine::Transform& Camera() const { return robot.camera->transform(); }

  // Pitch of the minigun's aim line, degrees, positive looking down.
  float AimPitch() const {
    const glm::vec3 from = robot.gun->transform().position();
    const glm::vec3 to = robot.gun->gameObject().child(0)->transform().position();
    const glm::vec3 d = glm::normalize(to - from);
    return glm::degrees(std::asin(-d.y));
  }
};

TEST_F(RobotWeapons, ALandingShakeMovesTheCameraOnTopOfTheFollowAndThenSettles) {
  Start(glm::vec3(0.f), 0.f);
  Frames(60);
  const glm::vec3 settled = Camera().position();
  Frames(1);
  ASSERT_LT(glm::distance(Camera().position(), settled), 1e-4f);

  robot.shake->shakeIntensity = 0.2f;
  robot.shake->DoShake();
  Frames(1);
  const float moved = glm::distance(Camera().position(), settled);
  EXPECT_GT(moved, 1e-3f) << "the shake never showed in the camera's final pose";
  EXPECT_LE(moved, 0.2f + 1e-4f);
  Frames(15);
  EXPECT_FALSE(robot.shake->isShakeRunning);
  EXPECT_LT(glm::distance(Camera().position(), settled), 1e-3f);
}

TEST_F(RobotWeapons, TheAimLineFollowsTheCameraInFlightAndStaysLevelOnFoot) {
  Start(glm::vec3(0.f, 0.f, -30.f), 0.f);
  Frames(10);
  EXPECT_NEAR(AimPitch(), 0.f, 0.5f);
  Start(glm::vec3(0.f, 15.f, -30.f), 0.f);
  TakeOff();
  for (float pitch : {30.f, -20.f, 50.f}) {
    robot.robot->Get<game::HeroCamera>()->yAngl = pitch;
    Frames(1);
    // The line from the gun passes through what the view's centre looks at.
    const glm::vec3 eye = Camera().position(), look = Camera().forward();
    const glm::vec3 from = robot.gun->transform().position();
    const float range = kGunReach + glm::distance(eye, from);
    const auto seen = engine::Physics::RaycastIgnoring(*robot.robot, eye, look, range);
    const glm::vec3 target = seen ? seen->point : eye + look * range;
    const glm::vec3 along = robot.gun->transform().forward();
    const glm::vec3 off = (target - from) - along * glm::dot(target - from, along);
    EXPECT_LT(glm::length(off), 0.05f) << "camera pitch " << pitch;
    EXPECT_EQ(AimPitch() > 0.f, pitch > 0.f) << "camera pitch " << pitch;
  }
}

TEST_F(RobotWeapons, AMinigunSweepInFlightHitsAnEnemyBelow) {
  engine::SceneObject& enemy = StandingEnemy(glm::vec3(0.f, 0.f, -18.f));
  int reports = 0;
  MiniGun_FireScript_Handler::GunBulletsFired.Add([&](engine::SceneObject* e) {
    if (e == &enemy) ++reports;
  });
  Start(glm::vec3(0.f, 12.f, -30.f), 0.f);  // over the street, twelve units short of the enemy
  TakeOff();
  robot.robot->Get<game::HeroCamera>()->yAngl = 0.f;
  // Drag the view down a degree a frame until the aim line rests on the enemy, then hold it.
  input->SetAxis("Vertical_Touch", -0.25f);
  bool onEnemy = false;
  for (int i = 0; i < 90 && !onEnemy; ++i) {
    Frames(1);
    onEnemy = robot.gun->hit.object == &enemy;
  }
  input->SetAxis("Vertical_Touch", 0.f);
  ASSERT_TRUE(onEnemy) << "the aim line never came down onto the enemy; it ended at pitch "
                       << AimPitch();
  ASSERT_GT(RobotAt().y, 5.f);
  engine().RunFor(1.f);
  EXPECT_GT(reports, 20);
  EXPECT_TRUE(robot.gun->firing);
}

TEST_F(RobotWeapons, AMissileBlowsUpInTheEnemysBlastVolumeAndDamagesItOnce) {
  engine::SceneObject& enemy = StandingEnemy(glm::vec3(0.f, 0.f, 20.f));
  auto& damage = *enemy.Get<engine::CharacterDamage>();
  damage.hitPoints = 1000.f;
  Start(glm::vec3(0.f), 0.f);
  robot.launcher->rocketLauncher_Clicked();
  engine().RunFor(2.5f);  // launch after 1 s, two legs of 0.5 s and 1 s
  engine::SceneObject* rocket = engine::Scene::FindWithTag("Rocket");
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(damage.hitPoints, 1000.f - game::RocketDamage_AreaHandler::kRocketDamage);
  for (auto* r : rocket->GetAllInChildren<engine::MeshRenderer>(true)) EXPECT_FALSE(r->enabled());
  engine().RunFor(1.5f);
  EXPECT_EQ(engine::Scene::FindWithTag("Rocket"), nullptr) << "the missile outlived its blast";
  EXPECT_EQ(damage.hitPoints, 1000.f - game::RocketDamage_AreaHandler::kRocketDamage);
}

}  // namespace
