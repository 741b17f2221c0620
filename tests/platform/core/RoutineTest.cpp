#include <vector>

#include "platform/core/RoutineScheduler.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::Scene;
using engine::SceneObject;
using engine::Seconds;

namespace {

class Timetable : public Component {
 public:
  std::vector<double> marks;
  int childSteps = 0;
  engine::Ref<SceneObject> missing{"missing"};

  Routine Announce() {
    co_await Seconds(2);
    marks.push_back(engine::Time::time());
    co_await Seconds(7);
    marks.push_back(engine::Time::time());
  }
  Routine Child() {
    ++childSteps;
    co_await Seconds(1);
    ++childSteps;
  }
  Routine Parent() {
    co_await Child();
    marks.push_back(engine::Time::time());
  }
  Routine InstantChild() { co_return; }
  Routine ParentOfInstant() {
    co_await InstantChild();
    marks.push_back(-1);
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame();
      marks.push_back(static_cast<double>(engine::Time::frameCount()));
    }
  }
  Routine Broken() {
    co_await Seconds(0.1f);
    missing->SetActive(true);
    marks.push_back(99);
  }
};

class RoutineTest : public testsupport::EngineTest {
 protected:
  Timetable& Make() { return Scene::Create("handler").Add<Timetable>(); }
};

TEST_F(RoutineTest, TimedWaitsResumeAtTheirTime) {
  auto& t = Make();
  t.StartRoutine(t.Announce());
  engine().RunFor(1.95f);
  EXPECT_TRUE(t.marks.empty());
  engine().RunFor(9.5f);
  ASSERT_EQ(t.marks.size(), 2u);
  EXPECT_NEAR(t.marks[0], 2.0, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(t.marks[1], 9.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, TimeScaleStretchesWaits) {
  auto& t = Make();
  engine::Time::SetTimeScale(0.3f);
  t.StartRoutine(t.Child());
  engine().RunFor(3.0f);  // 0.9 s of game time
  EXPECT_EQ(t.childSteps, 1);
  engine().RunFor(0.5f);
  EXPECT_EQ(t.childSteps, 2);
}

TEST_F(RoutineTest, AwaitedChildResumesParentWhenItEnds) {
  auto& t = Make();
  t.StartRoutine(t.Parent());
  EXPECT_EQ(t.childSteps, 1);  // the child runs at once
  engine().RunFor(1.1f);
  EXPECT_EQ(t.childSteps, 2);
  ASSERT_EQ(t.marks.size(), 1u);
  t.StartRoutine(t.ParentOfInstant());
  EXPECT_EQ(t.marks.back(), -1);
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
  auto& t = Make();
  engine().Step();
  t.StartRoutine(t.Frames());
  engine().RunFor(5.f / 60.f);
  EXPECT_EQ(t.marks, (std::vector<double>{2, 3, 4}));
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutinesButDisablingDoesNot) {
  auto& t = Make();
  auto id = t.StartRoutine(t.Announce());
  t.StopRoutine(id);
  engine().RunFor(3);
  EXPECT_TRUE(t.marks.empty());

  t.StartRoutine(t.Announce());
  t.SetEnabled(false);
  engine().RunFor(2.1f);
  EXPECT_EQ(t.marks.size(), 1u);

  t.StartRoutine(t.Parent());
  t.gameObject().SetActive(false);
  engine().RunFor(10);
  EXPECT_EQ(t.marks.size(), 1u);
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, MissingReferenceInsideARoutineStopsOnlyThatRoutine) {
  engine::LogCapture log;
  auto& t = Make();
  t.StartRoutine(t.Broken());
  t.StartRoutine(t.Announce());
  engine().RunFor(2.1f);
  EXPECT_TRUE(log.Contains("Timetable routine on 'handler' stopped: missing reference 'missing'"));
  ASSERT_EQ(t.marks.size(), 1u);
  EXPECT_NE(t.marks[0], 99);
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayAndCancelStopsIt) {
  auto& t = Make();
  int calls = 0;
  t.Invoke([&] { ++calls; }, 1.3f);
  engine().RunFor(1.25f);
  EXPECT_EQ(calls, 0);
  engine().RunFor(0.1f);
  EXPECT_EQ(calls, 1);
  t.Invoke([&] { ++calls; }, 0.5f);
  t.CancelInvoke();
  engine().RunFor(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  auto& t = Make();
  t.StartRoutine(t.Announce());
  Scene::Destroy(t.gameObject());
  engine().RunFor(3);
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), 0u);
}

}  // namespace

namespace {

class Sleeper : public Component {
 public:
  std::vector<int> order;
  Routine Wake(float after, int tag) {
    co_await Seconds(after);
    order.push_back(tag);
    co_await NextFrame();
    order.push_back(tag + 100);
  }
};

TEST_F(RoutineTest, TimedWaitsDueInOneFrameResumeInStartOrderAndStoppedOnesNever) {
  auto& s = Scene::Create("sleeper").Add<Sleeper>();
  s.StartRoutine(s.Wake(0.5f, 1));
  const auto stopped = s.StartRoutine(s.Wake(0.2f, 2));
  s.StartRoutine(s.Wake(0.5f, 3));
  s.StartRoutine(s.Wake(0.1f, 4));
  s.StopRoutine(stopped);
  engine().RunFor(0.3f);
  EXPECT_EQ(s.order, (std::vector<int>{4, 104}));
  engine().RunFor(0.25f);
  EXPECT_EQ(s.order, (std::vector<int>{4, 104, 1, 3, 101, 103}));
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), 0u);
}

}  // namespace
