/*
 * Feeds NaN, infinite, negative and out-of-range values to bodies, queries, colliders and
 * settings, and checks that earlier values survive and that repeated mistakes do not flood the
 * log. Each test repeats or combines bad calls under a log capture, then confirms that the
 * simulation or the queries still give finite, correct results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Physics;

class PhysicsInvalidInput : public PhysicsTest {
 protected:
  static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  static constexpr float kInf = std::numeric_limits<float>::infinity();
};

TEST_F(PhysicsInvalidInput, BodyRefusesNonFiniteInputWithOneLinePerKind) {
  engine::LogCapture log;
  auto& o = SphereBody("ball", {0, 10, 0});
  auto& rb = *o.Get<engine::Rigidbody>();
  rb.SetUseGravity(false);
  // The good value that every refused call below must leave in place.
  rb.SetVelocity({1, 0, 0});
  for (int frame = 0; frame < 50; ++frame) {
    rb.SetVelocity({kNaN, 0, 0});
    rb.AddForce({0, kInf, 0}, engine::ForceMode::Impulse);
    rb.SetPosition({0, kNaN, 0});
    // Shares its kind with SetPosition above, so five bad calls per frame make four kinds, and 250
    // calls over the loop leave four lines.
    rb.MovePosition({kInf, 0, 0});
    rb.SetAngularVelocity({kNaN, kNaN, kNaN});
    FixedSteps(1);
  }
  EXPECT_EQ(rb.velocity(), glm::vec3(1, 0, 0));
  // Fifty steps of 0.02 s at 1 m/s give 1 m: the refused calls neither stopped the body nor moved
  // it.
  EXPECT_NEAR(o.transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(o.transform().position().y, 10.f, 1e-5f);
  EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.f));
  EXPECT_EQ(log.Count("non-finite velocity"), 1);
  EXPECT_EQ(log.Count("non-finite force"), 1);
  EXPECT_EQ(log.Count("non-finite position"), 1);
  EXPECT_EQ(log.Count("non-finite angular velocity"), 1);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 4);
}

TEST_F(PhysicsInvalidInput, QueriesWithNonFiniteArgumentsReportNoHitAndLogOnce) {
  StaticBox("box", {5, 0, 0}, {1, 1, 1});
  engine::LogCapture log;
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(Physics::Raycast({kNaN, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, kInf, 0}));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {kNaN, 0, 0}).empty());
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, kNaN, {1, 0, 0}));
    EXPECT_FALSE(Physics::CapsuleCast({0, 0, 0}, {0, kInf, 0}, 0.5f, {1, 0, 0}));
    // A negative radius is finite but still refused, with an empty result.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.f).empty());
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {kNaN, 0, 0}));
  }
  // Seven calls per round share five kinds, so 140 calls log five lines.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 5);  // one per query kind
  // Harmless degenerate input: no line, no hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0.f));
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 5);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0})) << "the world still works";
}

TEST_F(PhysicsInvalidInput, CollidersAndSettingsKeepTheirLastGoodValues) {
  engine::LogCapture log;
  auto& o = engine::Scene::Create("o");
  auto& box = o.Add<engine::BoxCollider>();
  // One bad component rejects the whole vector; x and z stay at 1 as well.
  box.SetSize({2, kNaN, 2});
  box.SetSize({2, -1, 2});
  box.SetCenter({kInf, 0, 0});
  EXPECT_EQ(box.size(), glm::vec3(1.f));
  EXPECT_EQ(box.center(), glm::vec3(0.f));
  // Three refusals of two different properties share one line for this collider.
  EXPECT_EQ(log.Count("BoxCollider"), 1);

  auto& cap = o.Add<engine::CapsuleCollider>();
  cap.SetRadius(-2.f);
  // An invalid axis index leaves the direction at 1.
  cap.SetDirection(3);
  EXPECT_FLOAT_EQ(cap.radius(), 0.5f);
  EXPECT_EQ(cap.direction(), 1);

  Physics::SetGravity({0, kNaN, 0});
  EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
  // Layers 40 and -1 are out of range, so these calls change nothing and reading such a pair gives
  // false.
  Physics::IgnoreLayerCollision(40, 1);
  Physics::IgnoreLayerCollision(-1, 1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 1));

  auto& rb = o.Add<engine::Rigidbody>();
  rb.SetMass(0.f);
  EXPECT_GT(rb.mass(), 0.f);
  FixedSteps(5);
  // A zero mass or NaN gravity reaching the solver would show up here as a non-finite height.
  EXPECT_TRUE(std::isfinite(o.transform().position().y));
}

}  // namespace
}  // namespace physicstest
