/*
 * Drives small trigger and collision scenes through fixed physics steps and compares the callbacks
 * each side heard with the ones expected. Most tests build a zone and a moving or resting ball,
 * attach counters before the first step, then step and read the tallies. Several change the scene
 * while contacts are live: from inside a callback by destroying, deactivating or loading a scene,
 * or between steps by switching layers and activity. The start positions decide on which step an
 * overlap begins, so they matter as much as the step counts.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Rigidbody;

class PhysicsContacts : public PhysicsTest {
 protected:
  // A floating ball that flies at 5 m/s along +X through a 2 m trigger box at the origin.
  engine::SceneObject& Flyer(const std::string& name = "flyer", float startX = -3.f) {
    // With radius 0.25 the ball meets a zone face at x = -1 once its centre passes -1.25. From the
    // default -3 that is 1.75 m, or about 18 steps; from -1.3 it is 0.05 m, so the first step
    // already enters.
    auto& o = SphereBody(name, {startX, 0, 0}, 0.25f);
    auto& rb = *o.Get<Rigidbody>();
    // Without this the ball would fall out of the zone's height before crossing it.
    rb.SetUseGravity(false);
    rb.SetVelocity({5, 0, 0});
    return o;
  }
};

TEST_F(PhysicsContacts, TriggerEnterStayExitReachEveryComponentOnBothSidesOnce) {
  auto& zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  auto& zoneA = zone.Add<ContactCounter>();
  auto& zoneB = zone.Add<ContactCounter>();
  auto& flyer = Flyer();
  auto& flyerA = flyer.Add<ContactCounter>();
  auto& flyerB = flyer.Add<ContactCounter>();

  FixedSteps(100);  // 10 m: through and well past

  for (ContactCounter* c : {&zoneA, &zoneB, &flyerA, &flyerB}) {
    EXPECT_EQ(c->enters, 1);
    EXPECT_EQ(c->exits, 1);
    EXPECT_EQ(c->collisions, 0) << "a trigger never makes a solid contact";
    // 2.5 m of overlap at 0.1 m per step.
    EXPECT_NEAR(c->stays, 25, 2);
    ASSERT_FALSE(c->order.empty());
    EXPECT_EQ(c->order.front().rfind("enter:", 0), 0u);
    EXPECT_EQ(c->order.back().rfind("exit:", 0), 0u);
  }
  EXPECT_EQ(zoneA.order.front(), "enter:flyer");
  EXPECT_EQ(flyerA.order.front(), "enter:zone");
  // Stays go to both sides in the same steps, so the counts must match exactly even though the
  // total has a tolerance.
  EXPECT_EQ(zoneA.stays, flyerB.stays);
  // Starting at -3 and moving 10 m puts the ball near x = 7; any slowing inside the zone would
  // leave it short.
  EXPECT_GT(flyer.transform().position().x, 6.f) << "a trigger never stops a body";
}

TEST_F(PhysicsContacts, ChildTriggerOfABodyReportsToTheBodyObjectToo) {
  StaticBox("WaterTrigger", {0, 0, 0}, {2, 2, 2}, 0, true);
  auto& hero = Flyer("hero");
  auto& heroCounter = hero.Add<ContactCounter>();
  auto& sensor = engine::Scene::Create("sensor", &hero);
  auto& sensorBox = sensor.Add<engine::BoxCollider>();
  // Half of 0.5 is 0.25, the same reach as the hero's sphere. The sensor has no Rigidbody of its
  // own, so it counts as a part of the hero's body.
  sensorBox.SetSize({0.5f, 0.5f, 0.5f});
  sensorBox.SetIsTrigger(true);
  auto& sensorCounter = sensor.Add<ContactCounter>();

  FixedSteps(100);

  EXPECT_EQ(sensorCounter.enters, 1);
  EXPECT_EQ(sensorCounter.exits, 1);
  // The body's object hears both its own sphere and its sensor entering the water.
  EXPECT_EQ(heroCounter.enters, 2);
  EXPECT_EQ(heroCounter.exits, 2);
  EXPECT_EQ(heroCounter.order.front(), "enter:WaterTrigger");
  EXPECT_EQ(world().stats().triggersOnBodies, 1);
}

TEST_F(PhysicsContacts, IgnoredLayersNeitherCollideNorTrigger) {
  // The same scene runs with the layer pair active and then ignored, so the first case proves that
  // the contacts exist and the second that the setting removes them.
  struct Case {
    bool ignore;
    bool landsOnGround;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    // Each case needs an empty world, or the ground, zone and ball of the previous one would still
    // be there.
    engine::Engine::Get().ResetForTests();
    engine::Physics::IgnoreLayerCollision(8, 9, c.ignore);
    // Written as (8, 9) and read as (9, 8): the setting belongs to the pair, whatever the order.
    EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(9, 8), c.ignore);
    Ground(9);
    // The zone spans y 2.5 to 3.5, in the path of the ball falling from 5.
    auto& zone = StaticBox("zone", {0, 3, 0}, {2, 1, 2}, 9, true);
    auto& zoneCounter = zone.Add<ContactCounter>();
    auto& ball = SphereBody("ball", {0, 5, 0}, 0.5f, 8);
    FixedSteps(100);
    // Two seconds of free fall are nearly 20 m, so a ball that misses the ground ends far below 0,
    // while a landed one rests with its centre near 0.5.
    EXPECT_EQ(ball.transform().position().y > 0.f, c.landsOnGround) << c.ignore;
    EXPECT_EQ(zoneCounter.enters, c.ignore ? 0 : 1) << c.ignore;
  }
}

TEST_F(PhysicsContacts, LayerCollisionCanBeRestoredWhileObjectsOverlap) {
  engine::Physics::IgnoreLayerCollision(8, 8, true);
  auto& zone = StaticBox("zone", {0, 0, 0}, {4, 4, 4}, 8, true);
  auto& counter = zone.Add<ContactCounter>();
  auto& ball = SphereBody("ball", {0, 0, 0}, 0.5f, 8);
  ball.Get<Rigidbody>()->SetUseGravity(false);
  FixedSteps(5);
  EXPECT_EQ(counter.enters, 0);
  // The ball has not moved, so the enter must come from the rule change alone, and likewise the
  // exit when the pair is ignored again.
  engine::Physics::IgnoreLayerCollision(8, 8, false);
  FixedSteps(2);
  EXPECT_EQ(counter.enters, 1);
  engine::Physics::IgnoreLayerCollision(8, 8, true);
  FixedSteps(2);
  EXPECT_EQ(counter.exits, 1);
}

// Destroys or deactivates whatever enters, from inside the callback.
class Shredder : public engine::Component {
 public:
  bool deactivate = false;
  bool immediately = false;
  int seen = 0;
  void OnTriggerEnter(engine::Collider& c) override {
    ++seen;
    if (deactivate)
      c.gameObject().SetActive(false);
    else
      engine::Scene::Destroy(c.gameObject());
  }
};

// Ball "a" needs 0.35 m to reach the zone and "b" 1.75 m, so they enter on different steps, and
// the second enter shows that the zone still works after the first removal.
TEST_F(PhysicsContacts, DestroyingABodyMidContactIsSafeAndSilent) {
  auto& zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  auto& shredder = zone.Add<Shredder>();
  auto& after = zone.Add<ContactCounter>();  // after the shredder: still hears this enter
  Flyer("a", -1.6f);
  Flyer("b", -3.f);

  FixedSteps(60);

  EXPECT_EQ(shredder.seen, 2);
  // The counter reads the name of the entering object, so that object has to stay alive until
  // every component has heard the enter.
  EXPECT_EQ(after.enters, 2);
  EXPECT_EQ(after.exits, 0) << "destroyed colliders leave without an exit";
  EXPECT_EQ(engine::Scene::Find("a"), nullptr);
  EXPECT_EQ(engine::Scene::Find("b"), nullptr);
  EXPECT_EQ(world().stats().bodies, 0);
}

TEST_F(PhysicsContacts, ASceneLoadInsideACallbackDropsTheRemainingContacts) {
  // Everything is destroyed at once while contacts are being delivered.
  engine::SceneManager::Register("Empty", [] {});
  struct Loader : engine::Component {
    void OnTriggerEnter(engine::Collider&) override {
      engine::SceneManager::LoadImmediately("Empty");
    }
  };
  // The pairs are 3 m apart in height with zones 2 m tall, so each flyer meets only its own zone.
  // All three enter on the first step, which leaves contacts still to deliver when the first
  // callback loads the empty scene.
  for (int i = 0; i < 3; ++i) {
    auto& zone = StaticBox("zone" + std::to_string(i), {0, i * 3.f, 0}, {2, 2, 2}, 0, true);
    zone.Add<Loader>();
    zone.Add<ContactCounter>();
    Flyer("flyer" + std::to_string(i), -1.3f).transform().SetPosition({-1.3f, i * 3.f, 0});
  }
  FixedSteps(5);
  EXPECT_EQ(engine::Scene::Find("zone1"), nullptr);
  EXPECT_EQ(world().stats().bodies, 0);
  EXPECT_EQ(world().stats().staticColliders, 0);
  // Steps the emptied world again, where a contact kept from the old scene would still be acted
  // on.
  FixedSteps(5);
}

TEST_F(PhysicsContacts, DeactivatingInsideACallbackSkipsItsPendingEventsWithoutAnExit) {
  // Two flyers enter on the same step; the first enter deactivates both.
  auto& zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  // Added before the deactivating component, so it hears the first enter before both flyers go
  // inactive.
  auto& counter = zone.Add<ContactCounter>();
  auto& a = Flyer("a", -1.3f);
  auto& b = Flyer("b", -1.3f);
  // At 0.6 m apart the two balls, each 0.5 m wide, do not touch each other, and both are inside
  // the zone's height.
  b.transform().SetPosition({-1.3f, 0.6f, 0});
  struct Both : engine::Component {
    engine::SceneObject* x = nullptr;
    engine::SceneObject* y = nullptr;
    void OnTriggerEnter(engine::Collider&) override {
      x->SetActive(false);
      y->SetActive(false);
    }
  };
  auto& both = zone.Add<Both>();
  both.x = &a;
  both.y = &b;

  FixedSteps(5);

  EXPECT_EQ(counter.enters, 1) << "the second enter is dropped: its collider left the world";
  EXPECT_EQ(counter.exits, 1) << "only the collider whose enter was heard exits";
  // Both flyers leave the world on the step they entered, so no later step finds an overlap.
  EXPECT_EQ(counter.stays, 0);
}

TEST_F(PhysicsContacts, DisabledTriggerGivesTheOtherSideAnExitAndReEnablingAnEnter) {
  auto& zone = StaticBox("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
  auto& zoneCounter = zone.Add<ContactCounter>();
  auto& ball = SphereBody("ball", {0, 0, 0});
  ball.Get<Rigidbody>()->SetUseGravity(false);
  auto& ballCounter = ball.Add<ContactCounter>();
  FixedSteps(3);
  ASSERT_EQ(ballCounter.enters, 1);

  zone.SetActive(false);
  FixedSteps(3);
  EXPECT_EQ(ballCounter.exits, 1);
  EXPECT_EQ(zoneCounter.exits, 0) << "an inactive object hears nothing";
  // Kept to show that stays stop after the exit: three more steps must not add one.
  const int stays = ballCounter.stays;
  FixedSteps(3);
  EXPECT_EQ(ballCounter.stays, stays);

  zone.SetActive(true);
  FixedSteps(1);
  EXPECT_EQ(ballCounter.enters, 2);

  // Switching off only the collider, with its object still active, has to end the contact just as
  // deactivating the object did.
  zone.Get<engine::BoxCollider>()->SetEnabled(false);
  FixedSteps(1);
  EXPECT_EQ(ballCounter.exits, 2);
}

TEST_F(PhysicsContacts, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  struct Broken : engine::Component {
    // Left unassigned, so using it in the callback fails; its label is the text the log is
    // searched for.
    engine::Ref<engine::SceneObject> target{"target"};
    void OnTriggerEnter(engine::Collider&) override { target->SetActive(false); }
  };
  engine::LogCapture log;
  auto& zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  zone.Add<Broken>();
  // Added after the failing component, so its counts show that the failure did not cut delivery
  // short.
  auto& counter = zone.Add<ContactCounter>();
  Flyer();
  FixedSteps(100);
  EXPECT_EQ(counter.enters, 1);
  EXPECT_EQ(counter.exits, 1);
  EXPECT_EQ(log.Count("target"), 1);
}

TEST_F(PhysicsContacts, KinematicBodyTouchingAStaticColliderReportsACollision) {
  // A tween-driven missile: kinematic, moved through its Transform.
  auto& wall = StaticBox("wall", {0, 0, 5}, {4, 4, 1});
  auto& wallCounter = wall.Add<ContactCounter>();
  auto& missile = engine::Scene::Create("missile");
  missile.Add<engine::SphereCollider>().SetRadius(0.3f);
  missile.Add<Rigidbody>().SetIsKinematic(true);
  auto& missileCounter = missile.Add<ContactCounter>();
  for (int i = 0; i < 30; ++i) {
    // Moves 0.2 m before each step. The front of the sphere reaches the wall's face at z = 4.5
    // when its centre is at 4.2, at i = 21, and the contact then persists, so one collision is
    // expected rather than one per step.
    missile.transform().SetPosition({0, 0, i * 0.2f});
    FixedSteps(1);
  }
  EXPECT_EQ(missileCounter.collisions, 1);
  EXPECT_EQ(wallCounter.collisions, 1);
  EXPECT_EQ(missileCounter.lastCollision.gameObject, &wall);
}

}  // namespace
}  // namespace physicstest
