// The hero camera's pitch limits and its jump in front of an obstruction.
#include <cmath>
#include <ostream>

#include "HeroFixture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/GameOptions.h"

namespace {

// Maps an Euler angle from 0..360 to -180..180 so it can be compared with negative limits: 310
// becomes -50, while 60 stays 60.
float SignedPitch(const engine::Transform& t) {
  float p = t.eulerAngles().x;
  return p > 180.f ? p - 360.f : p;
}

struct PitchCase {
  int minY, maxY;
  float drag;  // "Vertical_Touch": positive drags the view up
  float expectedPitch;
};
// GoogleTest finds this by argument lookup and uses it to describe the case in failure messages.
void PrintTo(const PitchCase& c, std::ostream* os) {
  *os << "limits " << c.minY << ".." << c.maxY << ", drag " << c.drag;
}

class HeroCameraPitch : public herotest::HeroFixture,
                        public ::testing::WithParamInterface<PitchCase> {};

// The limits are checked on every frame, not just at the end, so a single frame of overshoot
// fails. The drag is held for 120 frames to bring the view to its stop.
TEST_P(HeroCameraPitch, StopsAtTheLimits) {
  const PitchCase c = GetParam();
  Build();
  heroCam->minAngleY = c.minY;
  heroCam->maxAngleY = c.maxY;
  input->SetAxis("Vertical_Touch", c.drag);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const float pitch = SignedPitch(camera->transform());
    ASSERT_GE(pitch, static_cast<float>(c.minY) - 1e-3f) << "frame " << i;
    ASSERT_LE(pitch, static_cast<float>(c.maxY) + 1e-3f) << "frame " << i;
  }
  EXPECT_NEAR(SignedPitch(camera->transform()), c.expectedPitch, 1e-3f);
}

// A positive drag lowers the pitch angle, so it ends at the minimum of -50, and a negative one at
// the maximum of 60. Equal limits hold the pitch at 5 whichever way the drag goes.
INSTANTIATE_TEST_SUITE_P(HeroCameraLimits, HeroCameraPitch,
                         ::testing::Values(PitchCase{5, 5, 1.f, 5.f},  // on foot: fixed
                                           PitchCase{5, 5, -1.f, 5.f},
                                           PitchCase{-50, 60, 1.f, -50.f},  // in flight
                                           PitchCase{-50, 60, -1.f, 60.f}));

class HeroCameraWall : public herotest::HeroFixture {};

TEST_F(HeroCameraWall, JumpsInFrontOfAWallAtOnceAndEasesBackOut) {
  // Robot at the origin facing +Z; the wall stands between it and the camera behind it.
  Build();
  Frames(1);
  const float jumped = heroCam->curDist;
  EXPECT_LT(jumped, std::abs(herotest::kWallFaceZ) + 0.2f);
  const glm::vec3 heroPos = robot->transform().position();
  const glm::vec3 camPos = camera->transform().position();
  EXPECT_GT(camPos.z, herotest::kWallFaceZ - 0.1f) << "camera left behind the wall";
  // The distance runs along a line pitched by the fixture's fixed 5 degrees, so its horizontal
  // part is the distance times cos 5, about 0.996.
  EXPECT_NEAR(glm::length(glm::vec2(camPos.x - heroPos.x, camPos.z - heroPos.z)),
              jumped * std::cos(glm::radians(5.f)), 1e-2f);

  engine::Scene::Destroy(*wall);
  Frames(1);
  Frames(1);
  const float afterOne = heroCam->curDist;
  EXPECT_GT(afterOne, jumped + 1e-3f);
  EXPECT_LT(afterOne, heroCam->heroDistance - 0.5f) << "eases out, does not jump back";
  engine().RunFor(3.f);
  EXPECT_NEAR(heroCam->curDist, heroCam->heroDistance, 1e-2f);
}

}  // namespace

namespace {

class HeroCameraOptions : public herotest::HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    // Preferences are static and outlast a test, so they are cleared before and after it.
    engine::PlayerPrefs::Reset();
  }
  void TearDown() override {
    engine::PlayerPrefs::Reset();
    HeroFixture::TearDown();
  }
  // Yaw and pitch turned by a short look drag.
  glm::vec2 Turn(float dragX, float dragY) {
    // Build fixes both limits at 5, which would hide any pitch change, so they are widened first.
    heroCam->minAngleY = -50;
    heroCam->maxAngleY = 60;
    const glm::vec2 before{heroCam->xAngl, heroCam->yAngl};
    input->SetAxis("Horizontal_Touch", dragX);
    input->SetAxis("Vertical_Touch", dragY);
    Frames(5);
    input->SetAxis("Horizontal_Touch", 0.f);
    input->SetAxis("Vertical_Touch", 0.f);
    return glm::vec2{heroCam->xAngl, heroCam->yAngl} - before;
  }
};

// The same drag is made twice, so the ratio of the two turns shows the options' effect: twice the
// yaw, and minus twice the pitch. The first turn must not be zero, or the later comparisons would
// pass with nothing moving.
TEST_F(HeroCameraOptions, LookSensitivityScalesTheTurnAndInvertFlipsThePitch) {
  Build();
  Frames(2);
  const glm::vec2 normal = Turn(0.3f, 0.1f);
  ASSERT_GT(std::abs(normal.x), 0.f);
  ASSERT_GT(std::abs(normal.y), 0.f);
  game::GameOptions::SetLookSensitivity(2.f);
  game::GameOptions::SetInvertLook(true);
  const glm::vec2 changed = Turn(0.3f, 0.1f);
  EXPECT_NEAR(changed.x, 2.f * normal.x, std::abs(normal.x) * 0.05f);
  EXPECT_NEAR(changed.y, -2.f * normal.y, std::abs(normal.y) * 0.05f);
}

}  // namespace
