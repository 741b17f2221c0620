// Take-off, landing, hovering, the ground bounce and the flight lean of the hero robot.
#include <cmath>
#include <ostream>
#include <vector>

#include "HeroFixture.h"

using game::HeroCtrl;

namespace {

// Reads the velocity the controller wrote, before the physics step acts on it.
class WrittenVelocity : public engine::Component {
 public:
  // Gains one entry for each fixed step in which a Rigidbody is found, so it keeps growing until a
  // test clears it.
  std::vector<glm::vec3> samples;
  void FixedUpdate() override {
    if (auto* rb = Get<engine::Rigidbody>()) samples.push_back(rb->velocity());
  }
};

// Shared set-up for the flight tests. The controller reports the end of a take-off or landing
// through RobotFlyingStopped, and the tests wait until confirmations is no longer empty.
class HeroFlight : public herotest::HeroFixture {
 protected:
  // The event passes no argument, so flying holds what PlayerState returned inside the handler. It
  // is true after a take-off and false after a landing.
  struct Confirmation {
    double time;
    bool flying;
  };

  void SetUp() override {
    HeroFixture::SetUp();
    Build();
    HeroCtrl::RobotFlyingStopped.Add([this] {
      confirmations.push_back({engine::Time::time(), ctrl->PlayerState()});
    });
    // The handler is already added here, so a confirmation raised while settling would also land
    // in the list.
    FixedSteps(10);  // settle on the ground
  }

  // Clears the list at the end, so that the next confirmation a test sees is entry 0. A failed
  // ASSERT leaves this helper only, and the calling test runs on.
  void TakeOffAndConfirm() {
    ctrl->StartFlying();
    ASSERT_TRUE(engine().RunUntil([&] { return !confirmations.empty(); }, 1.f));
    ASSERT_TRUE(confirmations.back().flying);
    confirmations.clear();
  }

  // Up in the open air, where the ground probe reaches nothing.
  void LiftTo(float height) {
    body->SetPosition(glm::vec3(0.f, height, 0.f));
    // Wipes out the climb left from take-off. The step after it lets the controller act at the new
    // height.
    body->SetVelocity(glm::vec3(0.f));
    FixedSteps(1);
  }

  std::vector<Confirmation> confirmations;
};

TEST_F(HeroFlight, TakesOffWithinOneStepAndConfirmsAboutATenthOfASecondLater) {
  ASSERT_TRUE(ctrl->Grounded());
  // Read before the press, so the time limits below count from the press itself.
  const double pressed = engine::Time::time();
  ctrl->StartFlying();
  // The camera limits and the particles change inside the call, while the body and animator wait
  // for the next fixed step.
  EXPECT_EQ(heroCam->minAngleY, -50);
  EXPECT_EQ(heroCam->maxAngleY, 60);
  EXPECT_TRUE(flyParticle->activeSelf());

  FixedSteps(1);
  EXPECT_EQ(ctrl->baseState, HeroCtrl::BaseState::Fly);
  EXPECT_FALSE(body->useGravity());
  EXPECT_NEAR(body->velocity().y, 5.f, 0.05f);
  EXPECT_EQ(animator->runtimeAnimatorController(), fly);
  EXPECT_TRUE(confirmations.empty());

  ASSERT_TRUE(engine().RunUntil([&] { return !confirmations.empty(); }, 1.f));
  EXPECT_TRUE(confirmations[0].flying);
  EXPECT_GE(confirmations[0].time - pressed, 0.1 - 1e-6);
  // The upper limit leaves two frames of 1/60 s, which makes about 0.133 s in all.
  EXPECT_LE(confirmations[0].time - pressed, 0.1 + 2.0 / 60.0);
  engine().RunFor(0.5f);
  // Half a second more must not bring a second confirmation for the same take-off.
  EXPECT_EQ(confirmations.size(), 1u);
  EXPECT_GT(robot->transform().position().y, 0.5f);
}

TEST_F(HeroFlight, LandsWithGroundControllerAndGravityAndConfirms) {
  TakeOffAndConfirm();
  const double pressed = engine::Time::time();
  ctrl->StopFlying();
  // Equal limits leave the camera only one pitch, 5 degrees.
  EXPECT_EQ(heroCam->minAngleY, 5);
  EXPECT_EQ(heroCam->maxAngleY, 5);
  EXPECT_FALSE(flyParticle->activeSelf());

  FixedSteps(1);
  EXPECT_EQ(ctrl->baseState, HeroCtrl::BaseState::Base);
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(animator->runtimeAnimatorController(), baseC);

  ASSERT_TRUE(engine().RunUntil([&] { return !confirmations.empty(); }, 1.f));
  EXPECT_FALSE(confirmations[0].flying);
  EXPECT_GE(confirmations[0].time - pressed, 0.1 - 1e-6);
  EXPECT_LE(confirmations[0].time - pressed, 0.1 + 2.0 / 60.0);
}

TEST_F(HeroFlight, StopOnFootConfirmsAtOnceAndBlocksALaterFlyPulse) {
  ctrl->StopFlying();
  // On foot the confirmation comes inside the call, with no wait as there is after a real landing.
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_FALSE(confirmations[0].flying);
  EXPECT_TRUE(ctrl->isNotFlying);

  // StopFlying has left isNotFlying set, and that must hold the robot on foot although doFly is
  // set directly.
  ctrl->doFly = true;  // a pulse that did not come through StartFlying
  FixedSteps(5);
  EXPECT_EQ(ctrl->baseState, HeroCtrl::BaseState::Base);
  EXPECT_TRUE(body->useGravity());
}

TEST_F(HeroFlight, ReleasedStickDriftsToAHoverUnderDragWithoutGravity) {
  TakeOffAndConfirm();
  LiftTo(20.f);
  body->SetVelocity(glm::vec3(6.f, 0.f, 0.f));
  const float y = robot->transform().position().y;
  // Fifty steps of 0.02 s make one second, after which 6 has fallen to about 1.51.
  const int steps = 50;
  FixedSteps(steps);
  // Drag 1.4 per 0.02 s step: v *= 1 / (1 + 1.4 * 0.02).
  const float expected = 6.f * std::pow(1.f / (1.f + 1.4f * 0.02f), static_cast<float>(steps));
  EXPECT_NEAR(body->velocity().x, expected, 0.05f);
  EXPECT_NEAR(body->velocity().y, 0.f, 1e-3f);
  EXPECT_NEAR(robot->transform().position().y, y, 1e-2f);
  EXPECT_EQ(ctrl->baseState, HeroCtrl::BaseState::Fly);
}

TEST_F(HeroFlight, PushedIntoTheGroundIsThrownBackUp) {
  auto& probe = robot->Add<WrittenVelocity>();
  TakeOffAndConfirm();
  // Look steeply down and push forward: the robot dives into the ground and stays there.
  heroCam->minAngleY = 60;
  // With both limits at 60 the camera cannot turn away, so the forward push keeps pointing at the
  // ground.
  heroCam->maxAngleY = 60;
  input->SetAxis("Vertical", 1.f);
  // Drops the samples from the take-off, so that only the dive is measured.
  probe.samples.clear();
  engine().RunFor(3.f);

  float bounce = 0.f;
  for (const auto& v : probe.samples) bounce = std::max(bounce, v.y);
  // With no samples the bounce stays 0 and this check fails, so an empty recording cannot pass.
  EXPECT_GE(bounce, 13.2f - 1e-3f);
  EXPECT_LE(bounce, 22.f + 1e-3f);
}

// expectedAngle is compared with curAngle in each case, but with the bone only where leans is
// true. At a pitch of -40 curAngle still goes to -40 while the bone stays upright.
struct LeanCase {
  float cameraPitch;  // degrees, positive looking down
  float expectedAngle;
  bool leans;
};
void PrintTo(const LeanCase& c, std::ostream* os) { *os << "camera pitch " << c.cameraPitch; }

class HeroLean : public HeroFlight, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(HeroLean, FollowsTheCameraPitch) {
  const LeanCase c = GetParam();
  TakeOffAndConfirm();
  LiftTo(30.f);
  heroCam->minAngleY = static_cast<int>(c.cameraPitch);
  heroCam->maxAngleY = static_cast<int>(c.cameraPitch);
  engine().RunFor(10.f);
  ASSERT_EQ(ctrl->baseState, HeroCtrl::BaseState::Fly);
  ASSERT_FALSE(ctrl->Grounded());
  EXPECT_NEAR(ctrl->curAngle, c.expectedAngle, 0.2f);

  const glm::quat bone = ctrl->rootBone->localRotation();
  // The angle of a quaternion has no sign or axis, so this shows how far the bone turned and not
  // which way.
  const float boneAngle = glm::degrees(glm::angle(bone));
  if (c.leans)
    EXPECT_NEAR(boneAngle, c.expectedAngle, 0.5f);
  else
    EXPECT_NEAR(boneAngle, 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(HeroLeanCases, HeroLean,
                         ::testing::Values(LeanCase{30.f, 30.f, true},     // looking down: dive
                                           LeanCase{-40.f, -40.f, false},  // looking up: none
                                           LeanCase{0.f, 0.f, false},
                                           LeanCase{70.f, 140.f, true}));  // a = 160: target 140

TEST_F(HeroFlight, LeanReturnsToZeroOnTheGround) {
  TakeOffAndConfirm();
  LiftTo(30.f);
  heroCam->minAngleY = heroCam->maxAngleY = 30;
  engine().RunFor(5.f);
  // The lean must first be well away from zero, or its return to zero would prove nothing.
  ASSERT_GT(ctrl->curAngle, 20.f);
  // StopFlying is not called here; being put down near the ground has to be enough to bring the
  // lean back.
  body->SetPosition(glm::vec3(0.f, 0.1f, 0.f));
  body->SetVelocity(glm::vec3(0.f));
  engine().RunFor(10.f);
  ASSERT_TRUE(ctrl->Grounded());
  EXPECT_NEAR(ctrl->curAngle, 0.f, 0.2f);
}

}  // namespace
