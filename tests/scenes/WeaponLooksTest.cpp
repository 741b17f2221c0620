// The weapons' looks on the robot and enemies the game builds: a long minigun burst keeps
// flashing, tracing and sparking without piling up objects; a rocket leaves a trail and its
// blast shakes the camera and clears away; enemy shots flash at the muzzle; a hit flashes the
// robot's armour and puts its colours back.
#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "hero/GunFireEffects.h"
#include "hero/HeroHitFlash.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/ShakeCamera.h"
#include "platform/core/World.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/input/Input.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "scenes/WorldBuilders.h"
#include "GroundRobotFixture.h"
#include "support/GameFixture.h"

namespace {

// Every test gets the ground, the robot and one enemy standing still in front of it, so positions
// can be checked against fixed numbers.
class WeaponLooks : public testsupport::GroundRobotFixture {
 protected:
  void SetUp() override {
    // The call names GameTest, so its set-up is what runs here; the world is then built by hand
    // below.
    GameTest::SetUp();
    // The scope lasts to the end of SetUp, so the ground, robot and enemy are all built inside it.
    engine::Scene::BuildScope scope;
    BuildGroundAndRobot();
    // Straight down the gun's aim line (x = 0.6, +Z), standing still.
    enemy = &game::BuildEnemy("Enemy1", glm::vec3(0.6f, 0.f, 12.f), nullptr);
    // With its AI on, the enemy could walk or shoot by itself; the tests count on it staying at x
    // = 0.6, z = 12.
    enemy->Get<engine::EnemyAI>()->SetEnabled(false);
    ShowRobot();
  }

  // The search goes only below the given object, so an effect of the same name elsewhere in the
  // scene cannot satisfy a check.
  static engine::ParticleSystem& Effect(engine::SceneObject& under, const char* name) {
    engine::SceneObject* o = under.FindDescendant(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->Get<engine::ParticleSystem>();
  }

  engine::SceneObject* enemy = nullptr;
};

TEST_F(WeaponLooks, ALongBurstFlashesTracesAndSparksWithoutPilingUpObjects) {
  // The test body presses no fire control: it waits up to two seconds for the gun to start on its
  // own, and all later checks need it firing.
  ASSERT_TRUE(engine().RunUntil([&] { return robot.gun->firing; }, 2.f)) << "never locked on";
  engine::SceneObject& gun = robot.gun->gameObject();
  engine().RunFor(0.2f);
  EXPECT_GT(Effect(gun, "MuzzleFlash").particleCount(), 0);
  EXPECT_GT(Effect(gun, "Tracers").particleCount(), 0);
  engine::ParticleSystem& impact = Effect(gun, "GunImpact");
  EXPECT_GT(impact.particleCount(), 0);
  EXPECT_LT(glm::distance(impact.transform().position(), robot.gun->aimPoint), 1e-3f);
  const glm::vec3 aim = robot.gun->aimPoint;
  // The vec2 pair is x and z, so height is left out: the aim may rest anywhere up the enemy's
  // body, within 0.6 units sideways.
  EXPECT_LT(glm::distance(glm::vec2(aim.x, aim.z), glm::vec2(0.6f, 12.f)), 0.6f)
      << "the aim point is not on the enemy";

  // Three seconds let the shells reach a steady number (made every 0.1 s, gone after 0.5 s, so
  // about five) before the baseline is taken. Growth after that would be a leak, not a start-up
  // effect.
  engine().RunFor(3.f);
  const std::size_t objects = engine::World::Get().objects().size();
  engine().RunFor(7.f);
  ASSERT_TRUE(robot.gun->firing);
  // One shell every 0.1 s, each gone 0.5 s later; the effects reuse their systems.
  EXPECT_LE(CountNamed("Shell"), 7);
  // The slack of two allows for the two counts falling at different points of the shell cycle.
  EXPECT_LE(engine::World::Get().objects().size(), objects + 2);
  for (const char* name : {"MuzzleFlash", "Tracers", "GunImpact"}) {
    const engine::ParticleSystem& ps = Effect(gun, name);
    EXPECT_LT(ps.particleCount(), ps.maxParticles) << name << " is at its cap";
  }
}

TEST_F(WeaponLooks, ARocketTrailsSmokeAndItsBlastShakesTheCameraThenClearsAway) {
  auto* shake = robot.camera->Get<game::ShakeCamera>();
  robot.launcher->rocketLauncher_Clicked();
  // At 1.3 s the rocket must be out of the launcher and still flying, as the trail and body are
  // read from the live object.
  engine().RunFor(1.3f);
  engine::SceneObject* rocket = engine::Scene::Find("Rocket");
  ASSERT_NE(rocket, nullptr);
  auto* trail = rocket->GetInChildren<engine::TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_GT(trail->positionCount(), 3);
  EXPECT_GT(rocket->GetAllInChildren<engine::MeshRenderer>().size(), 3u) << "a body you can see";

  // A shake may be over before the wait ends, so the flag is or-ed on every poll and stays true
  // once a shake has been seen.
  bool shook = false;
  ASSERT_TRUE(engine().RunUntil(
      [&] {
        shook = shook || shake->isShakeRunning;
        return CountNamed("Explosion") > 0;
      },
      3.f));
  // A little more time covers a shake that starts just after the explosion object appears, and
  // lets the debris come out.
  engine().RunFor(0.05f);
  shook = shook || shake->isShakeRunning;
  EXPECT_TRUE(shook) << "the blast did not shake the camera";
  engine::SceneObject* blast = engine::Scene::Find("Explosion");
  ASSERT_NE(blast, nullptr);
  EXPECT_GT(Effect(*blast, "BlastDebris").particleCount(), 0);
  engine().RunFor(2.5f);
  EXPECT_EQ(CountNamed("Explosion"), 0);
  EXPECT_EQ(CountNamed("BlastCore"), 0);
}

TEST_F(WeaponLooks, EnemyShotsFlashAtTheMuzzleAndTraceToWhereTheyLand) {
  auto& attack = *enemy->Get<engine::NPCAttack>();
  // The AI is off, so the shot is fired by hand, along -Z from the enemy back towards the robot's
  // side. No frame runs before the checks: the flash and tracer must exist as soon as the call
  // returns.
  attack.FireAlong(glm::vec3(0.f, 0.f, -1.f));
  engine::ParticleSystem& flash = Effect(*enemy, "EnemyMuzzleFlash");
  EXPECT_GT(flash.particleCount(), 0);
  EXPECT_LT(glm::distance(flash.transform().position(), attack.MuzzlePosition()), 1e-3f);
  EXPECT_EQ(Effect(*enemy, "EnemyTracers").particleCount(), 1);
}

TEST_F(WeaponLooks, AHitFlashesTheArmourAndPutsItsColoursBack) {
  // Keyed by material, so renderers that share one also share one entry.
  std::map<engine::Material*, glm::vec4> before;
  for (auto* r : robot.robot->GetAllInChildren<engine::MeshRenderer>(true))
    before[r->sharedMaterial.get()] = r->sharedMaterial->color;
  auto& flash = *robot.robot->Get<game::HeroHitFlash>();
  // The hit is raised as the health event itself, with no shot or collision, so only the robot's
  // reaction is under test.
  engine::NPCAttack::ConsumePlayerHealth.Raise(5.f);
  EXPECT_TRUE(flash.flashing());
  ASSERT_NE(robot.body, nullptr);
  EXPECT_GT(robot.body->glow().r, 0.3f) << "the robot's model does not glow";
  EXPECT_GT(Effect(*robot.robot, "HitSparks").particleCount(), 0);
  engine().RunFor(0.3f);
  EXPECT_FALSE(flash.flashing());
  // Exact equality is meant: the glow must end at zero, not merely fade close to it.
  EXPECT_EQ(robot.body->glow(), glm::vec3(0.f));
  // A renderer left on a material that was not there before looks up a new, zero colour, so a
  // swapped material shows as a mismatch too.
  for (auto* r : robot.robot->GetAllInChildren<engine::MeshRenderer>(true))
    EXPECT_EQ(r->sharedMaterial->color, before[r->sharedMaterial.get()]);
}

}  // namespace
