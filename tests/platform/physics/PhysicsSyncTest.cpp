// The physics world follows only the Transforms that moved; these scenes move, re-parent,
// re-scale, re-layer, destroy and deactivate things in every way the game does and check that
// the colliders are still where the scene says.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::Rigidbody;
using engine::SceneObject;

class PhysicsSync : public PhysicsTest {
 protected:
  // street -> car -> door: a collider under a parent that logic (a spline) moves, with no body.
  // rack: an empty parent elsewhere. lift -> cabin (a kinematic body with a box of its own) ->
  // seat: a part of the body.
  void SetUp() override {
    PhysicsTest::SetUp();
    street = &engine::Scene::Create("street");
    car = &engine::Scene::Create("car", street);
    door = &engine::Scene::Create("door", car);
    door->SetLayer(3);
    door->transform().SetLocalPosition({0, 0, 2});
    door->Add<engine::BoxCollider>();
    rack = &engine::Scene::Create("rack");
    rack->transform().SetPosition({0, 0, 50});
    lift = &engine::Scene::Create("lift");
    lift->transform().SetPosition({0, 0, -50});
    cabin = &engine::Scene::Create("cabin", lift);
    cabin->SetLayer(5);
    cabin->Add<Rigidbody>().SetIsKinematic(true);
    cabin->Add<engine::BoxCollider>();
    seat = &engine::Scene::Create("seat", cabin);
    seat->SetLayer(4);
    seat->transform().SetLocalPosition({0, 1, 0});
    seat->Add<engine::BoxCollider>();
    FixedSteps(1);
  }

  // A frame with a physics step, or one without (the queries then sync by themselves).
  void Sync(bool stepped) {
    if (stepped)
      FixedSteps(1);
    else
      engine().Step(0.001f);
  }

  // A ray along +X through the collider's centre meets it where the scene puts it, on its layer
  // only. Shapes stay axis-aligned in these scenes, so its bounds are its faces.
  void ExpectMirrored(const SceneObject& o, const char* what) {
    const engine::Bounds b = o.Get<engine::BoxCollider>()->bounds();
    const glm::vec3 centre = (b.min + b.max) * 0.5f;
    const glm::vec3 from = centre - glm::vec3(20, 0, 0);
    const auto hit = Physics::Raycast(from, {1, 0, 0}, 40.f, Physics::LayerBit(o.layer()));
    ASSERT_TRUE(hit) << what << ": " << o.name();
    EXPECT_EQ(hit->object, &o) << what;
    EXPECT_NEAR(hit->distance, b.min.x - from.x, 1e-3f) << what << ": " << o.name();
    EXPECT_FALSE(Physics::Raycast(from, {1, 0, 0}, 40.f, ~Physics::LayerBit(o.layer())))
        << what << ": " << o.name() << " answers on its old layer";
  }

 public:  // the cases below change them
  SceneObject *street, *car, *door, *rack, *lift, *cabin, *seat;
};

TEST_F(PhysicsSync, CollidersFollowEveryKindOfChangeOfTheirChain) {
  struct Case {
    const char* name;
    std::function<void(PhysicsSync&)> change;
  };
  const Case cases[] = {
      {"parent moved",
       [](PhysicsSync& t) {
         t.car->transform().SetLocalPosition({3, 0, 0});
       }},
      {"grandparent moved",
       [](PhysicsSync& t) {
         t.street->transform().SetPosition({0, 2, 0});
       }},
      {"parent turned",
       [](PhysicsSync& t) {
         t.car->transform().SetLocalEulerAngles({0, 90, 0});
       }},
      {"parent scaled",
       [](PhysicsSync& t) {
         t.car->transform().SetLocalScale({2, 3, 2});
       }},
      {"own scale",
       [](PhysicsSync& t) {
         t.door->transform().SetLocalScale({1, 1, 4});
       }},
      {"layer", [](PhysicsSync& t) { t.door->SetLayer(7); }},
      {"re-parented", [](PhysicsSync& t) { t.door->SetParent(t.rack, false); }},
      {"body's parent moved",
       [](PhysicsSync& t) {
         t.lift->transform().Translate({0, 5, 0});
       }},
      {"body teleported",
       [](PhysicsSync& t) {
         t.cabin->transform().SetPosition({4, 0, -40});
       }},
      {"part moved in its body",
       [](PhysicsSync& t) {
         t.seat->transform().SetLocalPosition({0, 3, 1});
       }},
      {"part's layer", [](PhysicsSync& t) { t.seat->SetLayer(8); }},
      {"body's own box's layer", [](PhysicsSync& t) { t.cabin->SetLayer(9); }},
  };
  for (bool stepped : {true, false}) {
    for (const Case& c : cases) {
      SetUp();
      c.change(*this);
      Sync(stepped);
      ExpectMirrored(*door, c.name);
      ExpectMirrored(*seat, c.name);
      ExpectMirrored(*cabin, c.name);
      TearDown();
    }
  }
}

TEST_F(PhysicsSync, AColliderGivenANewParentFollowsThatParentOnly) {
  door->SetParent(rack, false);
  FixedSteps(1);
  rack->transform().SetLocalPosition({5, 0, 50});
  car->transform().SetLocalPosition({-5, 0, 0});
  FixedSteps(1);
  EXPECT_NEAR(door->transform().position().x, 5.f, 1e-5f);
  ExpectMirrored(*door, "under the rack");

  door->SetParent(nullptr);
  rack->transform().SetLocalPosition({9, 0, 50});
  FixedSteps(1);
  ExpectMirrored(*door, "at the root");
}

TEST_F(PhysicsSync, DestroyingWhatMovedLeavesTheRestMirrored) {
  // The car moves, then loses its door and is destroyed before the world looks again.
  car->transform().SetLocalPosition({3, 0, 0});
  door->SetParent(nullptr);
  seat->transform().SetLocalPosition({0, 2, 0});
  engine::Scene::Destroy(*car);
  engine::Scene::Destroy(*lift);  // and a whole body with its moved part
  engine().Step(0.001f);          // gone at the end of a frame without a step
  FixedSteps(1);
  ExpectMirrored(*door, "kept its place");
  EXPECT_FALSE(Physics::Raycast({-20, 1, -48}, {1, 0, 0}, 40.f)) << "the seat went with the lift";
  door->transform().SetLocalPosition({0, 0, 9});
  FixedSteps(1);
  ExpectMirrored(*door, "still followed");
}

TEST_F(PhysicsSync, AnObjectDeactivatedAfterAMoveComesBackWhereItWasLeft) {
  car->transform().SetLocalPosition({3, 0, 0});
  car->SetActive(false);
  FixedSteps(1);
  EXPECT_FALSE(Physics::Raycast({-20, 0, 2}, {1, 0, 0}, 40.f, Physics::kAllLayers));
  car->transform().SetLocalPosition({-6, 0, 0});
  FixedSteps(1);
  car->SetActive(true);
  FixedSteps(1);
  ExpectMirrored(*door, "back");
  car->transform().SetLocalPosition({1, 0, 0});
  engine().Step(0.001f);
  ExpectMirrored(*door, "moved again");
}

}  // namespace
}  // namespace physicstest
