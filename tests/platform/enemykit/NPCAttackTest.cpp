#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

using engine::BoxCollider;
using engine::NPCAttack;
using engine::Scene;
using engine::SceneObject;

namespace {

// A shooter standing at the origin, facing +Z, with its own body and a plate it holds in front
// of the muzzle: shots must pass through both.
class NPCAttackTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NPCAttack::ResetHooks();
    engine::Random::Seed(7);
    shooter = &Scene::Create("Shooter");
    shooter->SetTag("Enemy");
    auto& body = shooter->Add<engine::CapsuleCollider>();
    body.SetCenter({0.f, 1.f, 0.f});
    SceneObject& plate = Scene::Create("Plate", shooter);
    plate.transform().SetLocalPosition({0.f, 1.4f, 1.f});
    plate.Add<BoxCollider>().SetSize({1.f, 1.f, 0.2f});
    gun = &shooter->Add<NPCAttack>();
    gun->spread = 0.f;
    NPCAttack::fireSoundHook = [this] { ++sounds; };
  }
  void TearDown() override {
    NPCAttack::ResetHooks();
    EngineTest::TearDown();
  }

  // A 1 x 2 x 1 box standing on the ground at distance z in front of the shooter.
  SceneObject& Box(const std::string& name, float z, const std::string& tag = "Untagged") {
    SceneObject& o = Scene::Create(name);
    o.SetTag(tag);
    o.transform().SetPosition({0.f, 0.f, z});
    o.Add<BoxCollider>().SetSize({1.f, 2.f, 1.f});
    o.Get<BoxCollider>()->SetCenter({0.f, 1.f, 0.f});
    return o;
  }

  void Listen() {
    NPCAttack::ConsumePlayerHealth.Add([this](float d) { consumed.push_back(d); });
  }

  NPCAttack::Shot FireStraight() {
    engine::Physics::SyncTransforms();
    return gun->FireAlong({0.f, 0.f, 1.f});
  }

  SceneObject* shooter = nullptr;
  NPCAttack* gun = nullptr;
  std::vector<float> consumed;
  int sounds = 0;
};

TEST_F(NPCAttackTest, DamageIsDrawnBetweenDamageAndTwiceIt) {
  Box("Hero", 10.f, "Player");
  Listen();
  for (float base : {1.f, 4.f, 12.5f}) {
    consumed.clear();
    gun->damage = base;
    for (int i = 0; i < 300; ++i) FireStraight();
    ASSERT_EQ(consumed.size(), 300u) << "base " << base;
    const auto [lo, hi] = std::minmax_element(consumed.begin(), consumed.end());
    EXPECT_GE(*lo, base) << "base " << base;
    EXPECT_LE(*hi, 2.f * base) << "base " << base;
    // The draw covers the range rather than sitting at one end of it.
    EXPECT_LT(*lo, base * 1.1f) << "base " << base;
    EXPECT_GT(*hi, base * 1.9f) << "base " << base;
  }
}

struct HitCase {
  const char* name;
  bool hero;         // a hero tagged "Player" stands at 10 m
  bool heroVitals;   // the vitals hook says it carries the hero's vitals
  bool wallInFront;  // an untagged wall at 5 m
  float range;
  bool listener;
  bool expectHit;
  bool expectRaised;
  const char* expectObject;
};

class NPCAttackHitTest : public NPCAttackTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(NPCAttackHitTest, FirstHitOutsideTheShooterDecides) {
  const HitCase& c = GetParam();
  if (c.hero) Box("Hero", 10.f, "Player");
  if (c.wallInFront) Box("Wall", 5.f);
  NPCAttack::heroVitalsHook = [&c](SceneObject&) { return c.heroVitals; };
  gun->range = c.range;
  gun->damage = 3.f;
  if (c.listener) Listen();

  const NPCAttack::Shot shot = FireStraight();

  EXPECT_EQ(shot.hit, c.expectHit);
  EXPECT_EQ(shot.raised, c.expectRaised);
  EXPECT_EQ(consumed.size(), c.expectRaised ? 1u : 0u);
  if (c.expectRaised) {
    EXPECT_FLOAT_EQ(consumed[0], shot.damage);
  }
  if (c.expectHit) {
    ASSERT_NE(shot.object, nullptr);
    EXPECT_EQ(shot.object->name(), c.expectObject);
    EXPECT_GE(shot.damage, 3.f);
    EXPECT_LE(shot.damage, 6.f);
  } else {
    EXPECT_EQ(shot.object, nullptr);
  }
  EXPECT_EQ(sounds, 1) << "the fire sound plays for every shot";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NPCAttackHitTest,
    ::testing::Values(
        HitCase{"HeroHit", true, true, false, 80.f, true, true, true, "Hero"},
        HitCase{"NothingThere", false, true, false, 80.f, true, false, false, ""},
        HitCase{"WallShieldsHero", true, true, true, 80.f, true, true, false, "Wall"},
        HitCase{"HeroOutOfRange", true, true, false, 8.f, true, false, false, ""},
        HitCase{"PlayerTagWithoutVitals", true, false, false, 80.f, true, true, false, "Hero"},
        HitCase{"NobodyListens", true, true, false, 80.f, false, true, false, "Hero"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NPCAttackTest, ShooterNeverHitsItself) {
  // Only the shooter's own body and plate lie on the ray.
  const NPCAttack::Shot shot = FireStraight();
  EXPECT_FALSE(shot.hit);
  SceneObject& hero = Box("Hero", 10.f, "Player");
  Listen();
  const NPCAttack::Shot second = FireStraight();
  EXPECT_EQ(second.object, &hero);
  EXPECT_TRUE(second.raised);
}

TEST_F(NPCAttackTest, GunOnAChildStillSkipsTheWholeEnemy) {
  // The gun sits on the enemy's arm; the plate is a sibling of the arm, not below it, and still
  // belongs to the enemy.
  auto& ai = shooter->Add<engine::EnemyAI>();
  ai.SetEnabled(false);
  SceneObject& arm = Scene::Create("Arm", shooter);
  arm.transform().SetLocalPosition({0.f, 1.4f, 0.f});
  auto& armGun = arm.Add<NPCAttack>();
  armGun.muzzleOffset = glm::vec3(0.f);
  SceneObject& hero = Box("Hero", 10.f, "Player");
  Listen();
  engine::Physics::SyncTransforms();
  const NPCAttack::Shot shot = armGun.FireAlong({0.f, 0.f, 1.f});
  EXPECT_EQ(&armGun.Shooter(), shooter);
  EXPECT_EQ(shot.object, &hero);
  EXPECT_TRUE(shot.raised);
}

// The game's shield: ten charges of 0.1 of a bar, each absorbed shot takes one.
struct FakeShield {
  float bar = 1.f;
  bool raised = true;
  bool Absorb() {
    if (!raised) return false;
    bar = std::max(0.f, bar - 0.1f);
    if (bar <= 1e-4f) raised = false;
    return true;
  }
};

TEST_F(NPCAttackTest, RaisedShieldTakesTheShotInsteadOfTheHero) {
  Box("Hero", 10.f, "Player");
  Listen();
  FakeShield shield;
  int asked = 0;
  NPCAttack::shieldHook = [&] {
    ++asked;
    return shield.Absorb();
  };
  for (int i = 0; i < 10; ++i) {
    const NPCAttack::Shot shot = FireStraight();
    EXPECT_TRUE(shot.absorbed) << "shot " << i;
    EXPECT_FALSE(shot.raised) << "shot " << i;
  }
  EXPECT_TRUE(consumed.empty()) << "no health is consumed while the shield holds";
  EXPECT_FALSE(shield.raised) << "ten hits empty the bar";
  const NPCAttack::Shot eleventh = FireStraight();
  EXPECT_TRUE(eleventh.raised);
  EXPECT_EQ(consumed.size(), 1u);
  EXPECT_EQ(asked, 11);
  EXPECT_EQ(sounds, 11);
}

TEST_F(NPCAttackTest, ShieldIsNotAskedAboutShotsThatMissTheHero) {
  Box("Wall", 5.f);
  Listen();
  int asked = 0;
  NPCAttack::shieldHook = [&] {
    ++asked;
    return true;
  };
  FireStraight();
  EXPECT_EQ(asked, 0);
}

TEST_F(NPCAttackTest, AimedShotsScatterWithinTheSpreadCone) {
  // A wide wall 20 m ahead catches every shot; where they land shows the cone.
  SceneObject& wall = Scene::Create("Wall");
  wall.transform().SetPosition({0.f, 1.4f, 20.f});
  wall.Add<BoxCollider>().SetSize({40.f, 40.f, 0.5f});
  gun->spread = 5.f;
  engine::Physics::SyncTransforms();
  const glm::vec3 aim(0.f, 1.4f, 20.f);
  const float limit = std::tan(glm::radians(5.f)) * 20.f + 0.05f;
  float widest = 0.f;
  for (int i = 0; i < 200; ++i) {
    const NPCAttack::Shot shot = gun->FireAt(aim);
    ASSERT_TRUE(shot.hit);
    const float off = glm::length(glm::vec2(shot.point.x - aim.x, shot.point.y - aim.y));
    EXPECT_LE(off, limit);
    widest = std::max(widest, off);
  }
  EXPECT_GT(widest, limit * 0.5f) << "shots do scatter";
}

}  // namespace
