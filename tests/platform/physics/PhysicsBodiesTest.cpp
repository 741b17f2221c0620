/*
 * Tests how rigid bodies move and how colliders attach to them, by building small scenes, stepping
 * the simulation at a fixed 0.02 s and comparing the result with values worked out by hand. State
 * set on a body or transform between steps must show up in the next ones. The later tests change
 * the hierarchy or remove components and check, through the world's statistics and ray casts, that
 * each collider belongs to the right body or to none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;

class PhysicsBodies : public PhysicsTest {};

TEST_F(PhysicsBodies, FallingBodyLandsOnBoxAndBothSidesHearTheImpact) {
  auto& ground = Ground();
  auto& groundCounter = ground.Add<ContactCounter>();
  auto& ball = SphereBody("ball", {0, 5, 0});
  auto& ballCounter = ball.Add<ContactCounter>();

  // 150 steps are 3 seconds. The fall takes a little under one, and the rest lets the ball settle.
  FixedSteps(150);

  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball.transform().position().x, 0.f, 1e-3f);
  EXPECT_LT(glm::length(ball.Get<Rigidbody>()->velocity()), 0.05f);
  // The ball goes on lying on the ground, so a count of one also shows that a lasting contact is
  // not reported as a new collision.
  EXPECT_EQ(ballCounter.collisions, 1);
  EXPECT_EQ(groundCounter.collisions, 1);
  const engine::Collision& hit = ballCounter.lastCollision;
  EXPECT_EQ(hit.gameObject, &ground);
  // The ground has no rigid body of its own, so only its object is reported.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.normal.y, 0.95f);  // from the ground towards the ball
  // It fell about 4.5 m: close to 9.4 m/s at impact.
  EXPECT_NEAR(glm::length(hit.relativeVelocity), std::sqrt(2.f * 9.81f * 4.5f), 0.6f);
  // Each side gets the normal pointing towards itself, so the ground sees it reversed.
  EXPECT_LT(groundCounter.lastCollision.normal.y, -0.95f);
  EXPECT_EQ(groundCounter.lastCollision.rigidbody, ball.Get<Rigidbody>());
}

TEST_F(PhysicsBodies, GravityIsSettable) {
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
  engine::Physics::SetGravity({0, -1, 0});
  auto& ball = SphereBody("ball", {0, 50, 0});
  FixedSteps(50);
  // 50 steps make one second, and at 1 m/s² that gives a speed of 1 m/s downwards.
  EXPECT_NEAR(ball.Get<Rigidbody>()->velocity().y, -1.f, 0.02f);
}

TEST_F(PhysicsBodies, DragSlowsHoverDriftByTheDocumentedFactor) {
  struct Case {
    float drag;
    int steps;
  };
  for (const Case c : {Case{0.f, 50}, Case{1.4f, 50}, Case{1.4f, 200}, Case{1000.f, 3}}) {
    // Clears the previous case's body out of the scene.
    engine::Engine::Get().ResetForTests();
    auto& o = SphereBody("hover", {0, 10, 0});
    auto& rb = *o.Get<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetSleepingAllowed(false);  // as the hero: a slow drift must not fall asleep
    rb.SetDrag(c.drag);
    rb.SetVelocity({5, 0, 0});
    FixedSteps(c.steps);
    // Each step divides the speed by 1 + drag * kDt. With drag 1.4 that is 1.028, leaving about
    // 1.26 after 50 steps; with drag 1000 it is 21, leaving about 0.0005 after three. Multiplying
    // by 1 - drag * kDt instead would give a factor of -19 in the last case and reverse the
    // motion.
    const float expected = 5.f / std::pow(1.f + c.drag * kDt, static_cast<float>(c.steps));
    EXPECT_NEAR(rb.velocity().x, expected, 1e-3f) << "drag " << c.drag;
    EXPECT_GE(rb.velocity().x, 0.f) << "drag never reverses the motion";
    EXPECT_NEAR(o.transform().position().y, 10.f, 1e-4f) << "no gravity, no sinking";
    EXPECT_GT(o.transform().position().x, 0.f);
  }
}

TEST_F(PhysicsBodies, KinematicBodyIgnoresGravityAndPushesDynamicBodies) {
  Ground();
  auto& pusher = engine::Scene::Create("pusher");
  pusher.transform().SetPosition({-3, 1, 0});
  pusher.Add<engine::BoxCollider>().SetSize({1, 2, 4});
  auto& rb = pusher.Add<Rigidbody>();
  rb.SetIsKinematic(true);
  rb.SetVelocity({0, 0, 0});
  auto& ball = SphereBody("ball", {0, 0.5f, 0});

  FixedSteps(50);
  EXPECT_FLOAT_EQ(pusher.transform().position().y, 1.f);
  EXPECT_NEAR(ball.transform().position().x, 0.f, 1e-3f);

  for (int i = 1; i <= 100; ++i) {
    // Moves the box 0.05 m per step, or 2.5 m/s, from -3 to 2. Its front face ends at 2.5, so a
    // ball pushed ahead of it must be beyond the 2.4 checked below.
    rb.MovePosition({-3.f + i * 0.05f, 1, 0});
    FixedSteps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.f, 1e-4f);
  EXPECT_FLOAT_EQ(pusher.transform().position().y, 1.f);
  EXPECT_GT(ball.transform().position().x, 2.4f) << "the ball is pushed ahead of the box";
}

TEST_F(PhysicsBodies, TransformTeleportIsHonouredAndKeepsVelocity) {
  auto& ball = SphereBody("ball", {0, 100, 0});
  FixedSteps(10);
  const float vy = ball.Get<Rigidbody>()->velocity().y;
  ball.transform().SetPosition({20, 50, 0});
  FixedSteps(1);
  EXPECT_NEAR(ball.transform().position().x, 20.f, 1e-4f);
  // The ball is falling at about 2 m/s, so one step takes it only some 4 cm below the new height.
  EXPECT_NEAR(ball.transform().position().y, 50.f, 0.5f);
  EXPECT_LT(ball.Get<Rigidbody>()->velocity().y, vy) << "still falling, a little faster";

  ball.Get<Rigidbody>()->SetPosition({-5, 30, 0});
  // Setting the position through the body shows in the transform at once, without a step in
  // between.
  EXPECT_EQ(ball.transform().position(), glm::vec3(-5, 30, 0));
  FixedSteps(1);
  EXPECT_NEAR(ball.transform().position().x, -5.f, 1e-4f);
}

TEST_F(PhysicsBodies, ConstraintsFreezeTheChosenAxes) {
  auto& o = engine::Scene::Create("hero");
  o.transform().SetPosition({0, 10, 0});
  o.Add<engine::CapsuleCollider>();
  auto& rb = o.Add<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
  // Set after the constraints, so the spin must be held back by the frozen axes.
  rb.SetAngularVelocity({3, 2, 1});
  rb.SetVelocity({4, 0, 4});
  const glm::quat before = o.transform().rotation();
  FixedSteps(20);
  EXPECT_NEAR(glm::dot(before, o.transform().rotation()), 1.f, 1e-5f);
  EXPECT_NEAR(o.transform().position().x, 0.f, 1e-5f);
  // 20 steps at 4 m/s are about 1.6 m; the free axis moves on while x stays at 0.
  EXPECT_GT(o.transform().position().z, 1.f);
  EXPECT_LT(o.transform().position().y, 10.f);
  EXPECT_TRUE(engine::HasConstraints(rb.constraints(), RigidbodyConstraints::FreezeRotationY));
}

TEST_F(PhysicsBodies, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // for (10, 0, 0) on a 2 kg body over one 0.02 s step
  };
  // The expected changes are 0.1, 0.2, 5 and 10 m/s. Mass counts for Force and Impulse, and the
  // step length for Force and Acceleration.
  for (const Case c :
       {Case{ForceMode::Force, 10.f / 2.f * kDt}, Case{ForceMode::Acceleration, 10.f * kDt},
        Case{ForceMode::Impulse, 10.f / 2.f}, Case{ForceMode::VelocityChange, 10.f}}) {
    engine::Engine::Get().ResetForTests();
    auto& o = SphereBody("b", {0, 10, 0});
    auto& rb = *o.Get<Rigidbody>();
    rb.SetMass(2.f);
    rb.SetUseGravity(false);
    FixedSteps(1);
    rb.AddForce({10, 0, 0}, c.mode);
    FixedSteps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    FixedSteps(5);
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << "forces last one step only";
  }
}

TEST_F(PhysicsBodies, ChildCollidersJoinTheBodyAndStaticCollidersAreNeverRebuilt) {
  // The boxes stand 3 m apart and well below the hero, so they touch neither each other nor the
  // ray cast later.
  for (int i = 0; i < 50; ++i) StaticBox("box" + std::to_string(i), {i * 3.f, 0, 20}, {1, 1, 1});
  auto& hero = engine::Scene::Create("hero");
  hero.transform().SetPosition({0, 10, 0});
  hero.Add<Rigidbody>().SetUseGravity(false);
  auto& arm = engine::Scene::Create("arm", &hero);
  arm.transform().SetLocalPosition({2, 0, 0});
  arm.Add<engine::BoxCollider>();
  auto& head = engine::Scene::Create("head", &hero);
  head.transform().SetLocalPosition({0, 1, 0});
  head.Add<engine::SphereCollider>();

  FixedSteps(1);
  const auto first = world().stats();
  EXPECT_EQ(first.staticColliders, 50);
  // The arm and head colliders count as parts of the hero's one body and not among the 50 static
  // ones.
  EXPECT_EQ(first.bodies, 1);
  FixedSteps(100);
  // Nothing changes in these 100 steps, so no collision shape may be built again.
  EXPECT_EQ(world().stats().shapeBuilds, first.shapeBuilds);
  EXPECT_EQ(arm.Get<engine::BoxCollider>()->attachedRigidbody(), hero.Get<Rigidbody>());

  // The body moves as one: the child stays where the hierarchy puts it.
  hero.Get<Rigidbody>()->SetVelocity({0, 0, 1});
  FixedSteps(50);
  EXPECT_NEAR(arm.transform().position().x, 2.f, 1e-4f);
  EXPECT_NEAR(arm.transform().position().z, 1.f, 1e-3f);
  const auto hit = engine::Physics::Raycast({2, 10, -10}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The ray reports the child whose collider it met, but the rigid body of the parent.
  EXPECT_EQ(hit->object, &arm);
  EXPECT_EQ(hit->rigidbody, hero.Get<Rigidbody>());
}

TEST_F(PhysicsBodies, RemovingTheBodyLeavesItsCollidersStatic) {
  auto& o = SphereBody("ball", {0, 10, 0});
  FixedSteps(10);
  // Destroys only the component; the object and its collider stay.
  engine::Scene::Destroy(*o.Get<Rigidbody>());
  FixedSteps(1);
  // Read after the step that follows the removal, so the height is compared from the point where
  // the ball should hang still.
  const float y = o.transform().position().y;
  FixedSteps(20);
  EXPECT_FLOAT_EQ(o.transform().position().y, y);
  EXPECT_EQ(world().stats().staticColliders, 1);
  EXPECT_EQ(o.Get<engine::SphereCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsBodies, ReparentingMovesAColliderInAndOutOfABody) {
  auto& carrier = SphereBody("carrier", {0, 10, 0});
  carrier.Get<Rigidbody>()->SetUseGravity(false);
  auto& parcel = StaticBox("parcel", {3, 10, 0}, {1, 1, 1});
  auto& box = *parcel.Get<engine::BoxCollider>();
  FixedSteps(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);

  parcel.SetParent(&carrier);
  carrier.Get<Rigidbody>()->SetVelocity({0, 0, 2});
  FixedSteps(50);
  EXPECT_EQ(box.attachedRigidbody(), carrier.Get<Rigidbody>());
  // 50 steps at 2 m/s carry the parcel 2 m along with its parent.
  EXPECT_NEAR(parcel.transform().position().z, 2.f, 1e-3f);
  // The parcel was the only static collider, so none remains while it is part of the carrier.
  EXPECT_EQ(world().stats().staticColliders, 0);

  // The carrier keeps moving, but the parcel must stay at z = 2 and become static again.
  parcel.SetParent(nullptr);
  FixedSteps(50);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_NEAR(parcel.transform().position().z, 2.f, 1e-3f) << "left behind";
  const auto hit = engine::Physics::Raycast({3, 10, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &parcel);
  // The near face of the box is at 2 - 0.5 = 1.5, which is 6.5 m from the ray's start at -5.
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsBodies, SleepingBodyWakesWhenTheGameSetsItsVelocity) {
  Ground();
  auto& ball = SphereBody("ball", {0, 0.5f, 0});
  auto& rb = *ball.Get<Rigidbody>();
  // 4 seconds at rest are enough for the ball to fall asleep.
  FixedSteps(200);
  EXPECT_TRUE(rb.IsSleeping());
  rb.SetVelocity({0, 5, 0});
  FixedSteps(5);
  // After 0.1 s at about 5 m/s, less a little for gravity, the ball is near 0.94. Had it stayed
  // asleep, it would still be at 0.5.
  EXPECT_GT(ball.transform().position().y, 0.8f);

  rb.SetSleepingAllowed(false);
  // 6 seconds cover the flight of about one second and leave more time at rest than the 4 seconds
  // that put the ball to sleep before.
  FixedSteps(300);
  EXPECT_FALSE(rb.IsSleeping());
}

}  // namespace
}  // namespace physicstest
