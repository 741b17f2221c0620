/*
 * Casts rays, lines, spheres and capsules at boxes in known places and compares object, distance,
 * point and normal with values worked out from the geometry. A shared row of three boxes on
 * separate layers, the last a trigger, lets masks and the trigger flag select what is seen. Later
 * tests move, scale and rotate objects to check that queries and bounds follow the Transform.
 * Queries see a move only after a sync, either requested directly or made by the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics;

class PhysicsQueries : public PhysicsTest {
 protected:
  // Boxes of 1 m on the +X axis at x = 5 (layer 1), 10 (layer 4), 15 (layer 6, a trigger).
  void Row() {
    StaticBox("five", {5, 0, 0}, {1, 1, 1}, 1);
    StaticBox("ten", {10, 0, 0}, {1, 1, 1}, 4);
    StaticBox("fifteen", {15, 0, 0}, {1, 1, 1}, 6, true);
  }
};

TEST_F(PhysicsQueries, RaycastReportsTheNearestHitThatTheMaskAndTriggerRuleAllow) {
  Row();
  // Each row changes the mask, the trigger flag or the reach. Clearing layer 1 lets the ray pass
  // "five" and meet "ten" at 10 - 0.5 = 9.5. The trigger on layer 6 needs both its mask bit and
  // the flag, and a reach of 4.4 falls short of the first face at 4.5.
  struct Case {
    LayerMask mask;
    bool triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {Physics::kAllLayers, false, Physics::kInfinity, "five", 4.5f},
      {Physics::kAllLayers & ~Physics::LayerBit(1), false, Physics::kInfinity, "ten", 9.5f},
      {Physics::LayerBit(6), false, Physics::kInfinity, nullptr, 0},
      {Physics::LayerBit(6), true, Physics::kInfinity, "fifteen", 14.5f},
      {Physics::kAllLayers, false, 4.4f, nullptr, 0},
      {0u, true, Physics::kInfinity, nullptr, 0},
  };
  for (const Case& c : cases) {
    // The direction has length 2 on purpose: distances must come back in metres, not in multiples
    // of the vector given.
    const auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.mask;
      continue;
    }
    ASSERT_TRUE(hit) << c.mask;
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_EQ(hit->collider, hit->object->Get<engine::BoxCollider>());
    // The row has no bodies, so a hit names a collider but no Rigidbody.
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    // The normal points out of the struck face, back towards the ray's origin.
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
  }
}

TEST_F(PhysicsQueries, RaycastAllListsEveryColliderOnceNearestFirst) {
  Row();
  // The last argument admits triggers; without it "fifteen" would be missing.
  const auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.f, Physics::kAllLayers, true);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->name(), "five");
  EXPECT_EQ(hits[1].object->name(), "ten");
  EXPECT_EQ(hits[2].object->name(), "fifteen");
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueries, LinecastStopsAtItsEndAndIgnoresTheColliderItStartsIn) {
  Row();
  // The line ends at 4, before the face of "five" at 4.5.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {4, 0, 0}));
  const auto hit = Physics::Linecast({0, 0, 0}, {12, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "five");
  // From inside "five": the first thing met is "ten".
  const auto inside = Physics::Linecast({5, 0, 0}, {12, 0, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->object->name(), "ten");
  // The default mask leaves out the "ignore raycast" layer.
  StaticBox("hidden", {2, 0, 0}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
  // "hidden" spans x 1.5 to 2.5, in front of "five", so only the mask decides which of them is
  // reported.
  EXPECT_EQ(Physics::Linecast({0, 0, 0}, {12, 0, 0})->object->name(), "five");
  EXPECT_EQ(Physics::Linecast({0, 0, 0}, {12, 0, 0}, Physics::kAllLayers)->object->name(),
            "hidden");
}

TEST_F(PhysicsQueries, DownwardGroundProbeFromInsideTheHeroSeesTheGround) {
  Ground(9);
  auto& hero = engine::Scene::Create("hero");
  hero.SetLayer(8);
  hero.transform().SetPosition({0, 0.01f, 0});
  // Raised by 1, the capsule's centre lies at y = 1.01, exactly where the probe starts. The probe
  // uses the default mask, so the hero is passed over because the ray begins inside it, not
  // because of its layer.
  hero.Add<engine::CapsuleCollider>().SetCenter({0, 1, 0});
  hero.Add<engine::Rigidbody>();
  const auto hit = Physics::Raycast({0, 1.01f, 0}, {0, -1, 0}, 1.2f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "ground");
  // The ground's top is at y = 0, so the distance equals the starting height and fits within the
  // reach of 1.2.
  EXPECT_NEAR(hit->distance, 1.01f, 1e-3f);
  EXPECT_TRUE(hit->object->layer() == 9);
}

TEST_F(PhysicsQueries, CapsuleCastStopsAtAWallAndPassesBesideIt) {
  StaticBox("wall", {0, 1, 10}, {4, 4, 1}, 9);
  // These are the centres of the end caps; with radius 0.5 the capsule covers y 0 to 2.
  const glm::vec3 p1{0, 0.5f, 0}, p2{0, 1.5f, 0};
  const auto hit = Physics::CapsuleCast(p1, p2, 0.5f, {0, 0, 1}, 20.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "wall");
  EXPECT_NEAR(hit->distance, 9.f, 0.02f);  // face at 9.5 minus the radius
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-2f);
  // The point lies on the wall's face, while the distance is how far the capsule travelled, so
  // they differ by the radius.
  EXPECT_NEAR(hit->point.z, 9.5f, 0.02f);

  EXPECT_FALSE(Physics::CapsuleCast(p1, p2, 0.5f, {0, 0, 1}, 8.9f)) << "too short";
  // Long enough to reach the wall, but the mask removes the wall's layer.
  EXPECT_FALSE(Physics::CapsuleCast(p1, p2, 0.5f, {0, 0, 1}, 20.f, ~Physics::LayerBit(9)));
  // Beside the wall: the capsule's edge clears it by 0.1.
  EXPECT_FALSE(Physics::CapsuleCast(p1 + glm::vec3(2.6f, 0, 0), p2 + glm::vec3(2.6f, 0, 0), 0.5f,
                                    {0, 0, 1}, 20.f));
  // A horizontal capsule (cap centres side by side) reaches it from further out.
  const auto wide = Physics::CapsuleCast({1.5f, 1, 0}, {3.5f, 1, 0}, 0.5f, {0, 0, 1}, 20.f);
  // The middle of this capsule, x = 2.5, is beyond the wall's edge at 2, but its near end reaches
  // in to 1, so it must hit. A cast that ignored the capsule's length would miss.
  ASSERT_TRUE(wide);
  EXPECT_NEAR(wide->distance, 9.f, 0.02f);
}

TEST_F(PhysicsQueries, SphereCastAndOverlapSphereRespectMasksAndTriggers) {
  Row();
  const auto hit = Physics::SphereCast({0, 0.9f, 0}, 0.5f, {1, 0, 0}, 50.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "five");
  // The centre passes 0.4 above the box's top edge, so contact comes when it is sqrt(0.25 - 0.16)
  // = 0.3 short of x = 4.5, at a distance of about 4.2.
  EXPECT_GT(hit->distance, 4.0f);  // grazes the top edge
  EXPECT_LT(hit->distance, 4.5f);

  auto names = [](const std::vector<engine::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject().name());
    // Sorting makes the comparisons independent of the order in which overlaps are returned.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The sphere spans x 4.8 to 15.2 and so reaches all three boxes, whose outer ones have faces at
  // 5.5 and 14.5; the trigger is left out by default.
  EXPECT_EQ(names(Physics::OverlapSphere({10, 0, 0}, 5.2f)),
            (std::vector<std::string>{"five", "ten"}));
  EXPECT_EQ(names(Physics::OverlapSphere({10, 0, 0}, 5.2f, Physics::kAllLayers, true)),
            (std::vector<std::string>{"fifteen", "five", "ten"}));
  EXPECT_EQ(names(Physics::OverlapSphere({10, 0, 0}, 5.2f, Physics::LayerBit(4))),
            (std::vector<std::string>{"ten"}));
  // At z = 3 with radius 1 the sphere reaches down to z = 2, clear of the boxes that end at 0.5.
  EXPECT_TRUE(Physics::OverlapSphere({10, 0, 3}, 1.f).empty());
}

TEST_F(PhysicsQueries, QueriesSeeCollidersMovedByTheirTransform) {
  auto& box = StaticBox("box", {5, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  box.transform().SetPosition({5, 10, 0});
  // Needed because no frame runs between the move and the query.
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));

  // Moved during a frame: the next frame phase sees it without being asked.
  box.transform().SetPosition({5, 0, 0});
  engine().Step(0.001f);  // no physics step in this frame
  // Confirms that the frame's own sync, and not a physics step, made the move visible.
  EXPECT_EQ(world().stats().steps, 0u);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));

  // A scale change rebuilds the shape.
  box.transform().SetLocalScale({1, 30, 1});
  box.transform().SetPosition({5, 10, 0});
  Physics::SyncTransforms();
  // Scaled to 30 m tall and centred at y = 10, the box spans -5 to 25 and crosses the ray at y =
  // 0; with its old shape it would miss.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  EXPECT_NEAR(box.Get<engine::BoxCollider>()->bounds().min.y, -5.f, 1e-4f);
}

TEST_F(PhysicsQueries, BoundsFollowCentreScaleAndRotation) {
  auto& o = engine::Scene::Create("o");
  o.transform().SetPosition({1, 2, 3});
  o.transform().SetLocalScale({2, 2, 2});
  auto& box = o.Add<engine::BoxCollider>();
  box.SetSize({1, 2, 3});
  box.SetCenter({0, 1, 0});
  engine::Bounds b = box.bounds();
  // Scale applies to the centre offset as well as the size: position 2, plus offset 1 * 2, plus
  // half of height 4, gives 6.
  EXPECT_NEAR(b.max.y, 2 + 2 + 2, 1e-4f);
  EXPECT_NEAR(b.min.x, 0, 1e-4f);
  EXPECT_NEAR(b.max.z, 6, 1e-4f);
  o.transform().SetEulerAngles({0, 90, 0});
  b = box.bounds();
  // A quarter turn about Y swaps the scaled extents 2 and 6 between X and Z.
  EXPECT_NEAR(b.size().x, 6, 1e-3f);
  EXPECT_NEAR(b.size().z, 2, 1e-3f);

  auto& cap = engine::Scene::Create("c").Add<engine::CapsuleCollider>();
  cap.SetRadius(0.5f);
  cap.SetHeight(3.f);
  cap.SetDirection(engine::CapsuleCollider::kAxisZ);
  // The height is the full length including both caps, so it is 3 along Z, while across the axis
  // the size is twice the radius.
  EXPECT_NEAR(cap.bounds().size().z, 3.f, 1e-4f);
  EXPECT_NEAR(cap.bounds().size().y, 1.f, 1e-4f);
}

}  // namespace
}  // namespace physicstest
