// The screen-drag turn axis is a movement per frame: each fixed step turns by the drag of the
// frames since the step before, whatever the number of steps in a frame.
#include <vector>

#include "HeroFixture.h"

namespace {

// Added after the controller, so its FixedUpdate reads what the controller sampled.
class DragProbe : public engine::Component {
 public:
  std::vector<float> mX;
  void FixedUpdate() override { mX.push_back(Get<game::HeroCtrl>()->mX); }
};

class HeroDrag : public herotest::HeroFixture {};

TEST_F(HeroDrag, FramesWithoutAStepPassTheirDragOnAndTwoStepsInAFrameCountItOnce) {
  Build();
  auto& probe = robot->Add<DragProbe>();
  const float step = engine::Time::fixedDeltaTime();
  engine().Step(step);  // start-up
  probe.mX.clear();

  input->SetAxis("Horizontal_Touch", 0.5f);
  engine().Step(step * 0.5f);  // no step this frame
  EXPECT_TRUE(probe.mX.empty());
  input->SetAxis("Horizontal_Touch", 0.3f);
  engine().Step(step * 0.5f);  // one step: both frames' drag
  ASSERT_EQ(probe.mX.size(), 1u);
  EXPECT_FLOAT_EQ(probe.mX[0], 0.8f);

  input->SetAxis("Horizontal_Touch", 0.2f);
  engine().Step(step * 2.f);  // two steps: the frame's drag once
  ASSERT_EQ(probe.mX.size(), 3u);
  EXPECT_FLOAT_EQ(probe.mX[1], 0.2f);
  EXPECT_FLOAT_EQ(probe.mX[2], 0.f);
}

}  // namespace
