// The shipped models and clips: every file loads, the robots carry the joints the game hangs
// its weapons, flames, lean and camera on, and the hero wears the robot the player chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>

#include "hero/HeroCtrl.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/anim/JointClip.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelLoader.h"
#include "platform/model/ModelRenderer.h"
#include "scenes/Content.h"
#include "scenes/ModelBuilders.h"
#include "scenes/WorldBuilders.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(ModelContent, EveryModelAndClipSetLoads) {
  int models = 0;
  for (const auto& e : fs::directory_iterator(game::Content::Dir() / "models")) {
    const auto r = engine::ModelLoader::LoadFile(e.path());
    EXPECT_TRUE(r.ok()) << r.error;
    ++models;
  }
  EXPECT_GE(models, 5 + 6 + 5);  // robots, people, vehicles
  for (const char* set : {"robot_clips", "people_clips", "vehicle_clips", "weapon_clips"}) {
    const auto r = engine::ClipSetLoader::LoadFile(game::Content::Dir() / "anim" /
                                                   (std::string(set) + ".json"));
    EXPECT_TRUE(r.ok()) << r.error;
  }
}

class RobotModels : public ::testing::TestWithParam<int> {};

TEST_P(RobotModels, CarryTheJointsTheGameUses) {
  const auto r = engine::ModelLoader::LoadFile(game::Content::Dir() / "models" /
                                               (game::RobotModelName(GetParam()) + ".json"));
  ASSERT_TRUE(r.ok()) << r.error;
  const engine::Model& m = *r.model;
  for (const char* joint : {"RootBone", "Hips", "head", "GunMount", "LauncherMount", "JetPack",
                            "NozzleL", "NozzleR", "ArmL", "ForearmL", "LegR", "ShinR"})
    EXPECT_GE(m.JointIndex(joint), 0) << m.name << " lacks " << joint;
  // The body hangs under the lean bone.
  EXPECT_EQ(m.joints[static_cast<std::size_t>(m.JointIndex("Hips"))].parent,
            m.JointIndex("RootBone"));
}

INSTANTIATE_TEST_SUITE_P(EachRobot, RobotModels, ::testing::Range(0, game::kRobotModelCount));

class HeroLooks : public testsupport::GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeroLooks, TheHeroWearsTheChosenRobotAndLeansItsBody) {
  game::GameConstants::currentRobot = GetParam();
  engine::Scene::BuildScope scope;
  game::RobotParts p = game::BuildRobot();
  ASSERT_NE(p.body, nullptr);
  EXPECT_EQ(p.body->model->name, game::RobotModelName(GetParam()));
  ASSERT_NE(p.ctrl->rootBone.get(), nullptr);
  engine::Transform& chest = *p.body->Joint("Chest");
  // The lean turns the root bone about its own Y, as in flight: the chest must pitch forward.
  const glm::vec3 before = chest.up();
  p.ctrl->rootBone->SetLocalRotation(p.ctrl->rootBone->localRotation() *
                                     glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)));
  const glm::vec3 after = chest.up();
  EXPECT_NEAR(glm::dot(before, glm::vec3(0, 1, 0)), 1.f, 1e-4f);
  EXPECT_NEAR(glm::dot(after, p.robot->transform().forward()), 0.5f, 1e-3f)
      << "a 30 degree lean tips the chest forward by 30 degrees";
  // The weapons and flames ride on the body.
  EXPECT_EQ(p.gun->transform().parent(), p.body->Joint("GunMount"));
  EXPECT_EQ(p.launcher->transform().parent(), p.body->Joint("LauncherMount"));
}

INSTANTIATE_TEST_SUITE_P(EachRobot, HeroLooks, ::testing::Range(0, game::kRobotModelCount));

}  // namespace

namespace {

class GunmanLooks : public testsupport::GameTest {};

TEST_F(GunmanLooks, AKilledGunmanFallsAndStaysDown) {
  engine::SceneObject* parent = nullptr;
  engine::SceneObject* e = nullptr;
  {
    engine::Scene::BuildScope scope;
    e = &game::BuildEnemy("Enemy0", glm::vec3(0.f), parent);
  }
  auto* body = e->Get<engine::ModelRenderer>();
  ASSERT_NE(body, nullptr);
  engine::Transform& hips = *body->Joint("Hips");
  engine().RunFor(0.5f);
  EXPECT_GT(hips.localPosition().y, 0.8f) << "standing";
  e->Get<engine::CharacterDamage>()->ApplyDamage(1e6f, glm::vec3(0.f, 0.f, 1.f), glm::vec3(0.f),
                                                 nullptr, true, false);
  engine().RunFor(1.6f);  // the death clip is 1.3 s; the body goes 2 s after death
  EXPECT_LT(hips.localPosition().y, 0.3f) << "the gunman is not lying on the street";
  EXPECT_LT(glm::dot(hips.up(), glm::vec3(0.f, 1.f, 0.f)), 0.3f);
}

}  // namespace
