/*
 * Runs an enemy against a hero in simulated time and checks how it approaches, keeps its distance,
 * fires, loses its target and dies. SetUp places the hero and logs the time of each shot that
 * costs health, and MakeEnemy builds the enemy with ranges and timings that the tests' numbers
 * rest on. A test then moves, hides or spares the hero, lets the engine run, and reads the enemy's
 * state, its position and the log.
 */
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "support/Geometry.h"

using engine::EnemyAI;
using engine::NPCAttack;
using engine::Scene;
using engine::SceneObject;

namespace {

using testsupport::GroundDistance;

// An enemy at the origin facing away from a hero 30 m down +Z; every shot that reaches the hero
// is logged with its game time.
class EnemyAITest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NPCAttack::ResetHooks();
    engine::Random::Seed(3);
    hero = &Scene::Create("Robot");
    hero->SetTag("Player");
    hero->transform().SetPosition({0.f, 0.f, 30.f});
    auto& box = hero->Add<engine::BoxCollider>();
    box.SetSize({1.f, 2.f, 1.f});
    // With a height of 2 and its centre at 1, the box spans y from 0 to 2 and so stands on the
    // ground.
    box.SetCenter({0.f, 1.f, 0.f});
    NPCAttack::ConsumePlayerHealth.Add([this](float) { hits.push_back(engine::Time::time()); });
  }
  void TearDown() override {
    // The hooks are static and the listener added in SetUp captures this fixture, so they are
    // reset before the fixture goes away.
    NPCAttack::ResetHooks();
    EngineTest::TearDown();
  }

  EnemyAI& MakeEnemy(bool dynamicBody = false) {
    // This stays open until the function returns, so the fields set below are in place before it
    // closes.
    engine::Scene::BuildScope scope;
    enemy = &Scene::Create("Grunt");
    enemy->transform().SetEulerAngles({0.f, 180.f, 0.f});
    auto& capsule = enemy->Add<engine::CapsuleCollider>();
    capsule.SetCenter({0.f, 1.f, 0.f});
    if (dynamicBody) {
      auto& rb = enemy->Add<engine::Rigidbody>();
      // The fixture has no floor, so gravity would make the body fall.
      rb.SetUseGravity(false);
      rb.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      rb.SetSleepingAllowed(false);
    }
    auto& gun = enemy->Add<NPCAttack>();
    // Without spread a shot goes where it is aimed, which keeps the hit log free of random misses.
    gun.spread = 0.f;
    auto& ai = enemy->Add<EnemyAI>();
    // The distances are nested: retreat at 4, stand at 10, notice at 40, give up at 50. The gap
    // between the last two keeps an enemy near the edge from switching back and forth.
    ai.detectionRange = 40.f;
    ai.giveUpRange = 50.f;
    ai.keepDistance = 10.f;
    ai.retreatDistance = 4.f;
    ai.moveSpeed = 4.f;
    ai.fireInterval = 1.f;
    ai.firstShotDelay = 0.5f;
    return ai;
  }

  SceneObject* hero = nullptr;
  SceneObject* enemy = nullptr;
  std::vector<double> hits;
};

// The parameter is passed to MakeEnemy as dynamicBody, so one test covers an enemy with a
// rigidbody and one without.
class EnemyAIBodyTest : public EnemyAITest, public ::testing::WithParamInterface<bool> {};

TEST_P(EnemyAIBodyTest, ApproachesToItsDistanceAndFiresAtTheInterval) {
  EnemyAI& ai = MakeEnemy(GetParam());
  // MakeEnemy sets no tag, so it has to come from the components it adds.
  EXPECT_EQ(enemy->tag(), "Enemy");
  // Closing from 30 m to 10 m at 4 m/s takes about 5 s, which leaves the rest of the run for
  // standing and firing.
  engine().RunFor(10.f);

  EXPECT_EQ(ai.state(), EnemyAI::State::Engaged);
  EXPECT_NEAR(GroundDistance(*enemy, *hero), 10.f, 0.3f);
  const glm::vec3 toHero =
      glm::normalize(hero->transform().position() - enemy->transform().position());
  EXPECT_GT(glm::dot(enemy->transform().forward(), toHero), 0.99f) << "it faces the hero";

  ASSERT_GE(hits.size(), 7u) << "it fires while it walks up and while it stands";
  // Shots fall on frame boundaries, so a gap may be off by a frame; the allowance is one and a
  // half frames at 60 a second, or 0.025 s.
  for (std::size_t i = 1; i < hits.size(); ++i)
    EXPECT_NEAR(hits[i] - hits[i - 1], 1.0, 1.5 / 60.0) << "shot " << i;
}

INSTANTIATE_TEST_SUITE_P(Movers, EnemyAIBodyTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "DynamicBody" : "Transform");
                         });

TEST_F(EnemyAITest, StaysIdleWhileTheHeroIsOutOfRange) {
  // At 45 m the hero is beyond the detection range of 40 but within the give-up range of 50, which
  // must not be enough to engage an idle enemy.
  hero->transform().SetPosition({0.f, 0.f, 45.f});
  EnemyAI& ai = MakeEnemy();
  const glm::vec3 start = enemy->transform().position();
  engine().RunFor(5.f);
  EXPECT_EQ(ai.state(), EnemyAI::State::Idle);
  EXPECT_FLOAT_EQ(glm::distance(enemy->transform().position(), start), 0.f);
  EXPECT_TRUE(hits.empty());
}

TEST_F(EnemyAITest, BacksOffFromAHeroTooClose) {
  // Two metres is inside the retreat distance of 4, so the enemy must open the gap, yet not beyond
  // the 10 m it likes to keep.
  hero->transform().SetPosition({0.f, 0.f, 2.f});
  MakeEnemy();
  engine().RunFor(4.f);
  EXPECT_GE(GroundDistance(*enemy, *hero), 4.f - 0.1f);
  EXPECT_LE(GroundDistance(*enemy, *hero), 10.f);
}

TEST_F(EnemyAITest, LosesInterestBeyondGiveUpRange) {
  EnemyAI& ai = MakeEnemy();
  engine().RunFor(3.f);
  ASSERT_EQ(ai.state(), EnemyAI::State::Engaged);
  hero->transform().SetPosition({0.f, 0.f, 200.f});
  // The enemy gets two frames to notice before the shots and position are taken as the baseline.
  Frames(2);
  EXPECT_EQ(ai.state(), EnemyAI::State::Idle);
  const std::size_t shots = hits.size();
  const glm::vec3 at = enemy->transform().position();
  engine().RunFor(3.f);
  EXPECT_EQ(hits.size(), shots);
  EXPECT_FLOAT_EQ(glm::distance(enemy->transform().position(), at), 0.f);
}

TEST_F(EnemyAITest, StopsFiringWhenTheHeroIsGone) {
  EnemyAI& ai = MakeEnemy();
  engine().RunFor(3.f);
  ASSERT_FALSE(hits.empty());
  hero->SetActive(false);  // the robot is replaced by its wreck
  Frames(1);
  const std::size_t shots = hits.size();
  int fired = 0;
  // The hit log holds shots that cost health, so it would not show shots fired at nothing; the
  // sound hook counts those as well.
  NPCAttack::fireSoundHook = [&] { ++fired; };
  engine().RunFor(3.f);
  EXPECT_EQ(hits.size(), shots);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(ai.state(), EnemyAI::State::Idle);
}

TEST_F(EnemyAITest, FindsAHeroThatAppearsLater) {
  // The hero is hidden before the enemy exists, so a search made once at the start would find
  // nobody and the last check would fail.
  hero->SetActive(false);
  EnemyAI& ai = MakeEnemy();
  engine().RunFor(1.f);
  EXPECT_EQ(ai.state(), EnemyAI::State::Idle);
  hero->SetActive(true);
  engine().RunFor(1.f);
  EXPECT_EQ(ai.state(), EnemyAI::State::Engaged);
}

// With no limb body or just one, the death counts as a kill and the enemy is removed. With two it
// becomes a ragdoll: no kill is reported and the object stays.
struct DeathCase {
  const char* name;
  int ragdollBodies;
  int expectKills;
  bool expectRemoved;
};

class EnemyAIDeathTest : public EnemyAITest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(EnemyAIDeathTest, StopsWhenKilledEitherWay) {
  const DeathCase& c = GetParam();
  EnemyAI& ai = MakeEnemy();
  auto& damage = enemy->Add<engine::CharacterDamage>();
  // The twenty blows of 5 below add up to 100, twice this amount, so blows also land on an enemy
  // already dead and must not count as further kills.
  damage.hitPoints = 50.f;
  for (int i = 0; i < c.ragdollBodies; ++i) {
    SceneObject& limb = Scene::Create("Limb" + std::to_string(i), enemy);
    auto& rb = limb.Add<engine::Rigidbody>();
    rb.SetIsKinematic(true);
    damage.bodies.push_back(&rb);
  }
  int kills = 0;
  engine::CharacterDamage::EnemyKilled.Add([&] { ++kills; });
  // The reference reads null once the object is destroyed, so it tells whether ai and the enemy
  // may still be read.
  engine::Ref<SceneObject> grunt(enemy);
  engine().RunFor(3.f);
  ASSERT_EQ(ai.state(), EnemyAI::State::Engaged);

  // The hub's bullet damage: zero direction and attacker position, the robot as attacker.
  for (int i = 0; i < 20; ++i)
    damage.ApplyDamage(5.f, glm::vec3(0.f), glm::vec3(0.f), &hero->transform(), true, false);
  Frames(1);
  EXPECT_EQ(kills, c.expectKills);
  if (grunt.get()) {
    EXPECT_EQ(ai.state(), EnemyAI::State::Dead);
  }
  const std::size_t shots = hits.size();
  const glm::vec3 at = enemy->transform().position();
  engine().RunFor(1.f);
  EXPECT_EQ(hits.size(), shots) << "the dead hold their fire";
  if (auto* g = grunt.get()) {
    EXPECT_FLOAT_EQ(glm::distance(g->transform().position(), at), 0.f);
  }
  engine().RunFor(2.f);
  EXPECT_EQ(grunt.get() == nullptr, c.expectRemoved);
  // Removing the body must not report the kill a second time.
  EXPECT_EQ(kills, c.expectKills);
}

INSTANTIATE_TEST_SUITE_P(Deaths, EnemyAIDeathTest,
                         ::testing::Values(DeathCase{"Animated", 0, 1, true},
                                           DeathCase{"OneBodyIsStillAnimated", 1, 1, true},
                                           DeathCase{"Ragdoll", 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
