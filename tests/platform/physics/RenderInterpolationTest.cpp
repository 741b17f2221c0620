// Drawn poses of physics bodies lie between their last two stepped poses; logic keeps the
// stepped ones.
#include "PhysicsFixture.h"
#include "platform/core/RenderPoses.h"

namespace {

using engine::RenderPoses;

class RenderInterpolation : public physicstest::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    ball = &SphereBody("ball", {0, 5, 0});
    ball->Get<engine::Rigidbody>()->SetUseGravity(false);
    ball->Get<engine::Rigidbody>()->SetVelocity({10, 0, 0});
    child = &engine::Scene::Create("mesh", ball);
    child->transform().SetLocalPosition({0, 1, 0});
  }
  float SteppedX() const { return ball->transform().position().x; }
  float DrawnX() const { return RenderPoses::Position(ball->transform()).x; }

  engine::SceneObject* ball = nullptr;
  engine::SceneObject* child = nullptr;
};

TEST_F(RenderInterpolation, APoseDrawnBetweenTwoStepsLiesBetweenThem) {
  engine().Step(kDt);  // first step: 0 -> x1
  const float x1 = SteppedX();
  ASSERT_GT(x1, 0.f);
  engine().Step(kDt * 1.25f);  // second step x1 -> x2, a quarter of the next one pending
  const float x2 = SteppedX();
  ASSERT_GT(x2, x1);
  EXPECT_NEAR(DrawnX(), x1 + (x2 - x1) * 0.25f, 1e-4f);
  // A frame that runs no step still moves the picture; logic stays where the step left it.
  engine().Step(kDt * 0.5f);
  EXPECT_EQ(SteppedX(), x2);
  EXPECT_NEAR(DrawnX(), x1 + (x2 - x1) * 0.75f, 1e-4f);
  // Children are drawn with their body.
  EXPECT_NEAR(RenderPoses::Position(child->transform()).x, DrawnX(), 1e-5f);
  EXPECT_NEAR(RenderPoses::Model(child->transform())[3].y, 6.f, 1e-4f);
}

TEST_F(RenderInterpolation, BodiesPlacedByLogicAndSleepingBodiesAreDrawnWhereTheyAre) {
  engine().Step(kDt * 1.5f);
  ball->transform().SetPosition({-3, 5, 0});  // a teleport after the step
  EXPECT_EQ(DrawnX(), -3.f);

  auto& still = SphereBody("still", {5, 5, 5});
  still.Get<engine::Rigidbody>()->SetUseGravity(false);
  engine().Step(kDt);
  engine().Step(kDt * 0.5f);
  EXPECT_EQ(RenderPoses::Position(still.transform()), glm::vec3(5, 5, 5));
}

}  // namespace
