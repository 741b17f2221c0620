// How many frames a camera shake lasts, and a second request while one runs.
#include <ostream>

#include "HeroFixture.h"

namespace {

struct ShakeCase {
  float intensity;
  int frames;  // frames in which the camera is moved
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << "intensity " << c.intensity; }

class ShakeFrames : public testsupport::EngineTest,
                    public ::testing::WithParamInterface<ShakeCase> {};

// Counts the frames in which the camera's place differs from the one before. The first comparison
// comes before any frame has run, so a move made by DoShake itself counts too.
TEST_P(ShakeFrames, LastCeilOfIntensityOverDecay) {
  const ShakeCase c = GetParam();
  auto& cam = engine::Scene::Create("Camera");
  auto& shake = cam.Add<game::ShakeCamera>();
  shake.shakePosition = true;
  shake.shakeIntensity = c.intensity;
  int moved = 0;
  glm::vec3 last = cam.transform().position();
  shake.DoShake();
  for (int i = 0; i < 60; ++i) {
    // Compared before the running check, so that the move of the last frame is not lost.
    if (cam.transform().position() != last) ++moved;
    last = cam.transform().position();
    if (!shake.isShakeRunning) break;
    Frames(1);
  }
  EXPECT_FALSE(shake.isShakeRunning);
  EXPECT_EQ(moved, c.frames);
}

// The intensity falls by 0.02 a frame: 0.5 lasts 25 frames, and 0.03 gives 1.5, rounded up to 2.
// Zero never moves the camera.
INSTANTIATE_TEST_SUITE_P(ShakeIntensities, ShakeFrames,
                         ::testing::Values(ShakeCase{0.03f, 2}, ShakeCase{0.2f, 10},
                                           ShakeCase{0.5f, 25}, ShakeCase{0.f, 0}));

class ShakeCamera : public testsupport::EngineTest {};

TEST_F(ShakeCamera, ASecondRequestOnlyMovesTheOrigin) {
  auto& cam = engine::Scene::Create("Camera");
  auto& shake = cam.Add<game::ShakeCamera>();
  shake.shakePosition = true;
  shake.shakeIntensity = 0.5f;
  shake.DoShake();
  Frames(3);
  const glm::vec3 jittered = cam.transform().position();
  shake.DoShake();
  EXPECT_EQ(shake.OriginalPos, jittered);
  EXPECT_EQ(cam.transform().position(), jittered) << "the request itself moves nothing";
  // The camera, not only the flag: a second shake running beside the first would move it in
  // frames of its own, on after the first has ended.
  int frames = 0;
  int moved = 0;
  glm::vec3 last = jittered;
  auto step = [&] {
    Frames(1);
    if (cam.transform().position() != last) ++moved;
    last = cam.transform().position();
  };
  while (shake.isShakeRunning && frames < 60) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 25 - 3) << "the first shake runs on alone";
  const int movedWhileRunning = moved;
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(movedWhileRunning, 25 - 4) << "each frame of the first shake after the request";
  EXPECT_EQ(moved, movedWhileRunning) << "the camera rests once the shake is over";
}

}  // namespace
