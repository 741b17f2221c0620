/*
 * Checks how Transform turns angles into rotations and back, how parents carry their children, and
 * how world values stay right after changes. The simple tests compare against hand-worked vectors
 * within a small tolerance. The last one builds two object chains, changes one after its world
 * values have been read, copies the resulting local values to the other and demands exactly equal
 * results. That order matters: without the first reads there would be no kept values to go stale.
 */
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>

#include "support/EngineFixture.h"

using engine::Transform;

namespace {

using TransformTest = testsupport::EngineTest;

// The tolerance is absolute and per component, and serves positions, directions and degrees alike.
// A NaN component fails, since no difference from it is within the bound.
void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, PositivePitchLooksDownAndPositiveYawTurnsRight) {
  // Angles are in degrees, x for pitch and y for yaw. Forward is +Z, so a quarter pitch sends it
  // to -Y and a quarter yaw to +X.
  ExpectVec(Transform::FromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  ExpectVec(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(TransformTest, EulerRoundTripsInTheEngineOrder) {
  // The raw numbers are compared, so ToEuler must give 350 back and not the equal angle -10. The
  // pitches stay away from straight up and down, where yaw and roll can no longer be told apart.
  const glm::vec3 cases[] = {{10, 20, 30}, {350, 180, 5}, {0, 270, 0}, {45, 0, 300}};
  for (const auto& c : cases) ExpectVec(Transform::ToEuler(Transform::FromEuler(c)), c);
}

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  auto& parent = engine::Scene::Create("p");
  auto& child = engine::Scene::Create("c", &parent);
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  child.transform().SetLocalPosition({0, 0, 1});
  // The parent's yaw turns the child's local +Z offset into +X, so 10 + 1 gives 11.
  ExpectVec(child.transform().position(), {11, 0, 0});
  // With true the world pose is kept, so the local values must take over what the parent
  // contributed.
  child.SetParent(nullptr, true);
  ExpectVec(child.transform().position(), {11, 0, 0});
  ExpectVec(child.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, NonFinitePositionsAreRejected) {
  auto& o = engine::Scene::Create("o");
  o.transform().SetPosition({1, 2, 3});
  // One bad component refuses the whole vector: y and z must stay 2 and 3, not become 0.
  o.transform().SetPosition({NAN, 0, 0});
  ExpectVec(o.transform().position(), {1, 2, 3});
}

TEST_F(TransformTest, LookRotationFacesTheTarget) {
  auto& o = engine::Scene::Create("o");
  o.transform().LookAt({0, 0, -5});
  ExpectVec(o.transform().forward(), {0, 0, -1});
  // Tipping over backwards would also face -Z, but leave up pointing down; this check rules that
  // out.
  ExpectVec(o.transform().up(), {0, 1, 0});
}

// World values are kept between reads. After each kind of change a chain that was read before
// must give bit for bit what a chain built fresh with the same local values gives.
TEST_F(TransformTest, KeptWorldValuesFollowEveryKindOfChange) {
  using engine::Scene;
  using engine::SceneObject;
  // Root holds mid and mid holds leaf; other stands apart as a possible new parent for mid.
  struct Chain {
    SceneObject *root, *mid, *leaf, *other;
  };
  auto make = [](const std::string& n) {
    Chain c{&Scene::Create(n + "Root"), nullptr, nullptr, &Scene::Create(n + "Other")};
    c.mid = &Scene::Create(n + "Mid", c.root);
    c.leaf = &Scene::Create(n + "Leaf", c.mid);
    c.root->transform().SetLocalPosition({3, 1, -2});
    c.root->transform().SetLocalEulerAngles({10, 40, 5});
    c.root->transform().SetLocalScale({2, 2, 2});
    c.mid->transform().SetLocalPosition({0, 1.5f, 0.5f});
    c.mid->transform().SetLocalEulerAngles({0, -30, 12});
    c.leaf->transform().SetLocalPosition({0.25f, 0, 1});
    c.other->transform().SetLocalPosition({-4, 0, 7});
    c.other->transform().SetLocalEulerAngles({0, 90, 0});
    return c;
  };
  struct Case {
    const char* change;
    std::function<void(Chain&)> apply;
  };
  // Each change is made to root or mid, never to leaf, so leaf's world values can only follow if
  // the change is passed down the chain.
  const Case cases[] = {
      {"root moved", [](Chain& c) { c.root->transform().SetLocalPosition({1, 2, 3}); }},
      {"root turned", [](Chain& c) { c.root->transform().Rotate({0, 15, 0}); }},
      {"root scaled", [](Chain& c) { c.root->transform().SetLocalScale({1, 3, 1}); }},
      {"mid placed in the world", [](Chain& c) { c.mid->transform().SetPosition({5, 5, 5}); }},
      {"mid turned in the world", [](Chain& c) { c.mid->transform().SetEulerAngles({0, 0, 45}); }},
      {"mid handed to another parent, world pose kept",
       [](Chain& c) { c.mid->SetParent(c.other, true); }},
      {"mid handed to another parent, local pose kept",
       [](Chain& c) { c.mid->SetParent(c.other, false); }},
      {"mid taken out of its parent", [](Chain& c) { c.mid->SetParent(nullptr, false); }},
  };
  for (const Case& k : cases) {
    engine::Engine::Get().ResetForTests();
    Chain used = make("Used");
    // Read everything once, so every value is kept.
    for (SceneObject* o : {used.root, used.mid, used.leaf, used.other}) {
      (void)o->transform().worldToLocal();
      (void)o->transform().rotation();
    }
    k.apply(used);
    // The same locals and parents on objects nobody has read.
    Chain fresh = make("Fresh");
    auto copy = [](SceneObject& from, SceneObject& to) {
      // Only local values are copied, so the fresh chain has to work out its world values itself.
      // The rotation goes over as it is stored, without a detour through Euler angles that could
      // round it.
      to.transform().SetLocalPosition(from.transform().localPosition());
      to.transform().SetLocalRotation(from.transform().localRotation());
      to.transform().SetLocalScale(from.transform().localScale());
    };
    SceneObject* parent = used.mid->parent();
    // Finds the counterpart of mid's present parent in the fresh chain; a null parent stays null.
    fresh.mid->SetParent(parent == used.other ? fresh.other
                         : parent == used.root ? fresh.root
                                               : nullptr,
                         false);
    // Copied after the reparenting, so these locals are the final ones. Other needs no copy, as no
    // case changes it.
    copy(*used.mid, *fresh.mid);
    copy(*used.leaf, *fresh.leaf);
    copy(*used.root, *fresh.root);
    const Transform& a = used.leaf->transform();
    const Transform& b = fresh.leaf->transform();
    EXPECT_TRUE(a.localToWorld() == b.localToWorld())
        << k.change << ": " << glm::to_string(a.localToWorld()) << " vs "
        << glm::to_string(b.localToWorld());
    // The inverse and the rotation are compared separately, since a matching matrix alone would
    // not show that these follow the change too.
    EXPECT_TRUE(a.worldToLocal() == b.worldToLocal()) << k.change;
    EXPECT_TRUE(a.rotation() == b.rotation()) << k.change;
    EXPECT_TRUE(a.position() == b.position()) << k.change;
  }
}

}  // namespace
