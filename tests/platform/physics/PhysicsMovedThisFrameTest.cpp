// Things moved by their Transform since the last step are where the scene puts them for every
// query and for the next step, even when an earlier query of the same frame looked elsewhere and
// so left their broadphase boxes behind.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::Rigidbody;
using engine::SceneObject;

constexpr glm::vec3 kOld{0, 0, 0};
constexpr glm::vec3 kNew{0, 0, 30};
constexpr glm::vec3 kElsewhere{200, 0, 0};

// A ray down +X through the point, from 10 units before it.
std::optional<engine::RaycastHit> RayThrough(const glm::vec3& p, bool triggers = false) {
  return Physics::Raycast(p - glm::vec3(10, 0, 0), {1, 0, 0}, 20.f, Physics::kAllLayers, triggers);
}

enum class Kind { StaticCollider, KinematicBody, DynamicBody, TriggerOnKinematicBody };

struct Case {
  const char* name;
  Kind kind;
};

class PhysicsMovedThisFrame : public PhysicsTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The thing the case moves: its object is what a ray reports.
  SceneObject& Build(Kind kind) {
    auto& o = engine::Scene::Create("moved");
    o.transform().SetPosition(kOld);
    if (kind == Kind::TriggerOnKinematicBody) {
      o.Add<Rigidbody>().SetIsKinematic(true);
      auto& sensor = engine::Scene::Create("sensor", &o);
      sensor.Add<engine::BoxCollider>().SetIsTrigger(true);
      return sensor;
    }
    o.Add<engine::BoxCollider>();
    if (kind == Kind::KinematicBody) o.Add<Rigidbody>().SetIsKinematic(true);
    if (kind == Kind::DynamicBody) o.Add<Rigidbody>().SetUseGravity(false);
    return o;
  }
};

TEST_P(PhysicsMovedThisFrame, ARayRightAfterAMoveMeetsItAtItsNewPlaceOnly) {
  const Case& c = GetParam();
  SceneObject& hit = Build(c.kind);
  SceneObject& moved = c.kind == Kind::TriggerOnKinematicBody ? *hit.parent() : hit;
  const bool triggers = c.kind == Kind::TriggerOnKinematicBody;
  FixedSteps(2);
  ASSERT_TRUE(RayThrough(kOld, triggers));
  FixedSteps(1);

  // Moved after the step; the frame's first query looks far from both places.
  moved.transform().SetPosition(kNew);
  EXPECT_FALSE(RayThrough(kElsewhere, triggers));
  const auto there = RayThrough(kNew, triggers);
  ASSERT_TRUE(there) << c.name;
  EXPECT_EQ(there->object, &hit);
  EXPECT_NEAR(there->distance, 9.5f, 1e-3f);
  EXPECT_FALSE(RayThrough(kOld, triggers)) << c.name << " still answers where it was";
  EXPECT_EQ(Physics::OverlapSphere(kNew, 0.2f, Physics::kAllLayers, triggers).size(), 1u);

  // Moved back in a frame without a step: the queries follow it by themselves.
  moved.transform().SetPosition(kOld);
  engine().Step(0.001f);
  EXPECT_FALSE(RayThrough(kElsewhere, triggers));
  EXPECT_TRUE(RayThrough(kOld, triggers)) << c.name;
  EXPECT_FALSE(RayThrough(kNew, triggers)) << c.name;
  if (Rigidbody* rb = moved.Get<Rigidbody>()) {
    // A teleport through the body is seen by the very next query of the same phase.
    rb->SetPosition(kNew);
    EXPECT_TRUE(RayThrough(kNew, triggers)) << c.name;
    EXPECT_FALSE(RayThrough(kOld, triggers)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicsMovedThisFrame,
                         ::testing::Values(Case{"static collider", Kind::StaticCollider},
                                           Case{"kinematic body", Kind::KinematicBody},
                                           Case{"dynamic body", Kind::DynamicBody},
                                           Case{"trigger on a kinematic body",
                                                Kind::TriggerOnKinematicBody}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// A car's front sensor: a trigger riding on a kinematic body that logic moves by its Transform.
// Moved into a standing box in a frame whose queries all looked elsewhere, it enters once at the
// next step, stays while it is there and leaves once.
TEST_F(PhysicsTest, ATriggerOnAMovedKinematicBodyEntersOnceAtTheNextStep) {
  StaticBox("wall", kNew, {2, 2, 2});
  auto& car = engine::Scene::Create("car");
  car.Add<Rigidbody>().SetIsKinematic(true);
  auto& sensor = engine::Scene::Create("sensor", &car);
  sensor.Add<engine::BoxCollider>().SetIsTrigger(true);
  auto& heard = sensor.Add<ContactCounter>();
  FixedSteps(2);
  ASSERT_EQ(heard.enters, 0);

  car.transform().SetPosition(kNew);
  EXPECT_FALSE(RayThrough(kElsewhere));  // the frame's queries look far away
  FixedSteps(1);
  EXPECT_EQ(heard.enters, 1);
  EXPECT_FALSE(RayThrough(kElsewhere));
  FixedSteps(3);
  EXPECT_EQ(heard.enters, 1);
  EXPECT_EQ(heard.stays, 4);
  EXPECT_EQ(heard.exits, 0);

  car.transform().SetPosition(kOld);
  EXPECT_FALSE(RayThrough(kElsewhere));
  FixedSteps(2);
  EXPECT_EQ(heard.enters, 1);
  EXPECT_EQ(heard.exits, 1);
}

// Whatever takes a moved object out of the world before its box caught up (destroying it,
// disabling its collider, changing its body) leaves the world sound: the next queries and steps
// see the rest where it stands.
struct Leaving {
  const char* name;
  void (*leave)(SceneObject& o);
  bool stillThere;  // at its new place afterwards
};

class PhysicsMovedThenChanged : public PhysicsTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(PhysicsMovedThenChanged, TheWorldStaysSound) {
  const Leaving& c = GetParam();
  SceneObject& neighbour = StaticBox("neighbour", kNew + glm::vec3(0, 0, 3), {1, 1, 1});
  auto& o = engine::Scene::Create("moved");
  o.Add<engine::BoxCollider>();
  o.Add<Rigidbody>().SetIsKinematic(true);
  auto& sensor = engine::Scene::Create("sensor", &o);
  sensor.transform().SetLocalPosition({0, 0, 1.5f});
  sensor.Add<engine::BoxCollider>().SetIsTrigger(true);
  FixedSteps(2);

  o.transform().SetPosition(kNew);
  EXPECT_FALSE(RayThrough(kElsewhere));  // polls the move; its boxes lag behind
  c.leave(o);
  engine().Step(0.001f);
  FixedSteps(2);
  const auto hit = RayThrough(kNew);
  EXPECT_EQ(hit.has_value(), c.stillThere) << c.name;
  if (hit) {
    EXPECT_EQ(hit->object, &o) << c.name;
  }
  const auto side = RayThrough(kNew + glm::vec3(0, 0, 3));
  ASSERT_TRUE(side) << c.name;
  EXPECT_EQ(side->object, &neighbour) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsMovedThenChanged,
    ::testing::Values(
        Leaving{"destroyed", [](SceneObject& o) { engine::Scene::Destroy(o); }, false},
        Leaving{"collider_disabled",
                [](SceneObject& o) {
                  o.Get<engine::BoxCollider>()->SetEnabled(false);
                  o.child(0)->Get<engine::BoxCollider>()->SetEnabled(false);
                },
                false},
        Leaving{"deactivated", [](SceneObject& o) { o.SetActive(false); }, false},
        Leaving{"body_removed",
                [](SceneObject& o) { engine::Scene::Destroy(*o.Get<Rigidbody>()); }, true},
        Leaving{"made_dynamic",
                [](SceneObject& o) {
                  o.Get<Rigidbody>()->SetIsKinematic(false);
                  o.Get<Rigidbody>()->SetUseGravity(false);
                },
                true},
        Leaving{"resized",
                [](SceneObject& o) { o.Get<engine::BoxCollider>()->SetSize({1.2f, 1, 1}); },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
