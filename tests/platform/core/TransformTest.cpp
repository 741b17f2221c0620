/*
 * Pins down the conventions of Transform: angles are in degrees, +Z is forward and +Y is up. It
 * also covers parenting, the refusal of non-finite input and looking at a point, comparing vectors
 * with a small tolerance because rotations bring rounding.
 */
#include <glm/geometric.hpp>

#include "support/EngineFixture.h"

using engine::Transform;

namespace {

using TransformTest = testsupport::EngineTest;

void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, PositivePitchLooksDownAndPositiveYawTurnsRight) {
  ExpectVec(Transform::FromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  ExpectVec(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(TransformTest, EulerRoundTripsInTheEngineOrder) {
  const glm::vec3 cases[] = {{10, 20, 30}, {350, 180, 5}, {0, 270, 0}, {45, 0, 300}};
  // The angles must come back in the same form, so 350 has to return as 350 and not as -10.
  for (const auto& c : cases) ExpectVec(Transform::ToEuler(Transform::FromEuler(c)), c);
}

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  auto& parent = engine::Scene::Create("p");
  auto& child = engine::Scene::Create("c", &parent);
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  child.transform().SetLocalPosition({0, 0, 1});
  // The parent's yaw of 90 turns the local (0, 0, 1) into (1, 0, 0); adding its position (10, 0,
  // 0) gives (11, 0, 0).
  ExpectVec(child.transform().position(), {11, 0, 0});
  child.SetParent(nullptr, true);
  ExpectVec(child.transform().position(), {11, 0, 0});
  ExpectVec(child.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, NonFinitePositionsAreRejected) {
  auto& o = engine::Scene::Create("o");
  o.transform().SetPosition({1, 2, 3});
  o.transform().SetPosition({NAN, 0, 0});
  // One bad component rejects the whole vector, so y and z keep their old values too.
  ExpectVec(o.transform().position(), {1, 2, 3});
}

TEST_F(TransformTest, LookRotationFacesTheTarget) {
  auto& o = engine::Scene::Create("o");
  o.transform().LookAt({0, 0, -5});
  ExpectVec(o.transform().forward(), {0, 0, -1});
  // A half turn in pitch would also face -Z, but upside down; checking up rules that out.
  ExpectVec(o.transform().up(), {0, 1, 0});
}

}  // namespace
