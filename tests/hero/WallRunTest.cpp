// The wall run: a push up along a wall on the robot's side for 0.75 s, then barred for 3 s.
#include <vector>

#include "HeroFixture.h"

namespace {

class WallRun : public herotest::HeroFixture {
 protected:
  struct Written {
    double time;
    glm::vec3 velocity;
  };
  // Records the velocity the controller wrote in each step, before physics acts on it.
  class Probe : public engine::Component {
   public:
    std::vector<Written>* out = nullptr;
    void FixedUpdate() override {
      out->push_back({engine::Time::fixedTime(), Get<engine::Rigidbody>()->velocity()});
    }
  };
};

TEST_F(WallRun, LastsThreeQuartersOfASecondThenBarredForThreeSeconds) {
  // Facing -X with the wall on the left, in the air; the stick goes forward once the robot
  // is falling, as it would after a jump.
  Build(glm::vec3(0.f, 4.f, herotest::kWallFaceZ + 0.6f), 270.f);
  std::vector<Written> written;
  robot->Add<Probe>().out = &written;
  ASSERT_TRUE(engine().RunUntil(
      [&] {
        return animator->GetCurrentAnimatorStateInfo(0).IsName("InAir") &&
               !animator->IsInTransition(0);
      },
      2.f));
  input->SetAxis("Vertical", 1.f);

  struct Flag {
    double time;
    bool canWallRun;
  };
  std::vector<Flag> flags;
  double start = -1.0;
  for (int i = 0; i < 60 * 5; ++i) {
    Frames(1);
    if (start < 0 && animator->GetBool("WallRunL")) start = engine::Time::time();
    flags.push_back({engine::Time::time(), ctrl->canWallRun});
  }
  ASSERT_GE(start, 0.0) << "no wall run started";

  const glm::vec3 forward(-1.f, 0.f, 0.f);
  int running = 0;
  for (const auto& w : written) {
    const double t = w.time - start;
    if (t > 0.15 && t < 0.7) {
      EXPECT_NEAR(w.velocity.x, forward.x, 1e-3f) << "at " << t;
      EXPECT_NEAR(w.velocity.y, 3.f, 1e-3f) << "at " << t;
      ++running;
    }
  }
  EXPECT_GT(running, 20);

  double barred = -1.0, free = -1.0;
  for (const auto& f : flags) {
    if (barred < 0 && !f.canWallRun) barred = f.time;
    if (barred >= 0 && free < 0 && f.canWallRun) free = f.time;
  }
  EXPECT_NEAR(barred - start, 0.75, 2.0 / 60.0 + 1e-6);
  EXPECT_NEAR(free - barred, 3.0, 2.0 / 60.0 + 1e-6);
}

}  // namespace
