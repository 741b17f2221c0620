/*
 * Checks the routine scheduler: when a waiting routine resumes, in what order routines run within
 * a frame, and what ends them. Small components carry routines that note the game time, the frame
 * number or a tag when they resume; a test starts them with StartRoutine, moves the engine on and
 * compares the notes. A routine runs at once up to its first wait, then stays with the scheduler
 * until its time or the next frame comes, and those due in one frame resume in start order. The
 * scheduler's Count shows whether ended routines are really gone.
 */
#include <functional>
#include <string>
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
    // Counted from the resume after the first wait, so the second mark falls at about 2 + 7 = 9 s.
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
  // Ends without waiting, so a parent awaiting it has to go on at once and not wait for a resume
  // that will not come.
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
    // Reached only if the failing line above did not end the routine; 99 makes that easy to spot.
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
  // A wait ends in a frame at or near its time, so the mark may be off by up to one frame, 1/60 s.
  EXPECT_NEAR(t.marks[0], 2.0, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(t.marks[1], 9.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, TimeScaleStretchesWaits) {
  auto& t = Make();
  engine::Time::SetTimeScale(0.3f);
  t.StartRoutine(t.Child());
  engine().RunFor(3.0f);  // 0.9 s of game time
  EXPECT_EQ(t.childSteps, 1);
  // 3.5 s at scale 0.3 make 1.05 s of game time, just past the child's wait of 1 s.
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
  // No frame has run since StartRoutine, so parent and child both finished inside that call.
  EXPECT_EQ(t.marks.back(), -1);
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
  auto& t = Make();
  engine().Step();
  t.StartRoutine(t.Frames());
  engine().RunFor(5.f / 60.f);
  // One step came before the start, so the three waits end in frames 2, 3 and 4. The other two of
  // the five frames add nothing.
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
  // The mark at 2 s arrived although the component was disabled.
  EXPECT_EQ(t.marks.size(), 1u);

  t.StartRoutine(t.Parent());
  t.gameObject().SetActive(false);
  // Announce was in its second wait and Parent was waiting for its child; 10 s would have let both
  // write a mark if deactivation had not ended them.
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
  // Broken failed at 0.1 s, yet Announce on the same component went on to its mark at 2 s.
  ASSERT_EQ(t.marks.size(), 1u);
  EXPECT_NE(t.marks[0], 99);
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayAndCancelStopsIt) {
  auto& t = Make();
  int calls = 0;
  t.Invoke([&] { ++calls; }, 1.3f);
  // 1.25 s is short of the 1.3 s delay, and the next 0.1 s passes it.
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
    // The tag plus 100 marks the frame after the timed wake, so order tells the two resumes apart.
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
  // Only the 0.1 s sleeper is through by now. Tag 2 was due at 0.2 s, but its routine was stopped
  // before any frame ran.
  EXPECT_EQ(s.order, (std::vector<int>{4, 104}));
  engine().RunFor(0.25f);
  // Tags 1 and 3 fall due in the same frame and resume in start order; their second halves follow
  // together one frame later, giving 1, 3, 101, 103.
  EXPECT_EQ(s.order, (std::vector<int>{4, 104, 1, 3, 101, 103}));
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), 0u);
}

}  // namespace

namespace {

// Routines that note each resume, for checking order and what stops them mid-pass.
class Ticker : public Component {
 public:
  // Points to the fixture's vector and is used without a null check, so a Ticker has to come from
  // Make, which sets it.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onFirstResume;
  // Does not end by itself: it notes its tag in each frame until something stops it. The hook runs
  // once for each such routine, right after its first note, which puts it in the middle of the
  // scheduler's pass.
  Routine Tick(std::string tag) {
    for (int n = 0;; ++n) {
      co_await NextFrame();
      log->push_back(tag);
      if (n == 0 && onFirstResume) onFirstResume();
    }
  }
  Routine Once(std::string tag) {
    co_await NextFrame();
    log->push_back(tag);
  }
};

class RoutinePassTest : public testsupport::EngineTest {
 protected:
  std::vector<std::string> log;
  Ticker& Make(const std::string& name) {
    auto& t = Scene::Create(name).Add<Ticker>();
    t.log = &log;
    return t;
  }
};

TEST_F(RoutinePassTest, RoutinesStartedDuringThePassRunNextFrameInStartOrder) {
  auto& a = Make("a");
  auto& b = Make("b");
  a.StartRoutine(a.Tick("a"));
  b.onFirstResume = [&] { b.StartRoutine(b.Once("late")); };
  b.StartRoutine(b.Tick("b"));
  // Belongs to a but is started after b's routine, so the expected a, b, c shows that start order
  // counts and not the owner.
  a.StartRoutine(a.Tick("c"));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  log.clear();
  Frames(1);
  // The routine started during the first pass waited for this one and runs last, being the newest.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "late"}));
}

TEST_F(RoutinePassTest, AStaleHandleNeverStopsTheRoutineThatTookItsPlace) {
  auto& t = Make("t");
  const auto old = t.StartRoutine(t.Tick("old"));
  t.StopRoutine(old);
  Frames(1);  // the stopped routine's place is free again
  const auto fresh = t.StartRoutine(t.Tick("new"));
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(t.IsRoutineRunning(old));
  t.StopRoutine(old);
  Frames(2);
  EXPECT_TRUE(t.IsRoutineRunning(fresh));
  // The old routine was stopped before its first frame and left no note; the new one ran in both
  // frames in spite of the stale stop.
  EXPECT_EQ(log, (std::vector<std::string>{"new", "new"}));

  // The same across a reset of the engine, which empties every place at once.
  engine().ResetForTests();
  auto& u = Make("u");
  const auto afterReset = u.StartRoutine(u.Tick("after"));
  // This handle dates from before the reset. If handles began again from the same values, it could
  // match the new routine and stop it.
  u.StopRoutine(fresh);
  EXPECT_TRUE(u.IsRoutineRunning(afterReset));
  EXPECT_FALSE(u.IsRoutineRunning(fresh));
}

struct MidPassCase {
  const char* name;
  // What the first routine of the frame does to the second one's owner or routine.
  std::function<void(Ticker& victim, engine::RoutineId victimRoutine)> act;
  // True if the victim's routine should keep ticking after act; the expected log and the final
  // count both follow from it.
  bool victimRunsOn;
};

class RoutineMidPassTest : public RoutinePassTest,
                           public ::testing::WithParamInterface<MidPassCase> {};

TEST_P(RoutineMidPassTest, WhatTheFirstRoutineDoesToALaterOneTakesEffectAtOnce) {
  auto& first = Make("first");
  auto& victim = Make("victim");
  auto& bystander = Make("bystander");
  engine::RoutineId victimRoutine = 0;
  // The id is captured by reference because the victim starts later; it is set before the first
  // frame runs this hook.
  first.onFirstResume = [&] { GetParam().act(victim, victimRoutine); };
  first.StartRoutine(first.Tick("first"));
  victimRoutine = victim.StartRoutine(victim.Tick("victim"));
  // With no delay it runs in the first frame, in its place by start order between the victim and
  // the bystander.
  victim.Invoke([&] { log.push_back("invoke"); }, 0.f);
  bystander.StartRoutine(bystander.Tick("bystander"));
  Frames(2);
  // The Invoke outlives all of these: it ends only with the component.
  std::vector<std::string> expected{"first"};
  // For a stopped victim the log is first, invoke, bystander, first, bystander. A disabled one
  // keeps running, so "victim" follows "first" in both frames.
  if (GetParam().victimRunsOn) expected.push_back("victim");
  expected.insert(expected.end(), {"invoke", "bystander"});
  expected.insert(expected.end(), {"first"});
  if (GetParam().victimRunsOn) expected.push_back("victim");
  expected.push_back("bystander");
  EXPECT_EQ(log, expected);
  // The Invoke has run and is gone, which leaves the ticking routines: three with the victim, two
  // without.
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), GetParam().victimRunsOn ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineMidPassTest,
    ::testing::Values(
        MidPassCase{"stopped", [](Ticker& v, engine::RoutineId id) { v.StopRoutine(id); }, false},
        MidPassCase{"all_stopped", [](Ticker& v, engine::RoutineId) { v.StopAllRoutines(); },
                    false},
        MidPassCase{"deactivated",
                    [](Ticker& v, engine::RoutineId) { v.gameObject().SetActive(false); }, false},
        MidPassCase{"disabled", [](Ticker& v, engine::RoutineId) { v.SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutinePassTest, AComponentFreedWithRoutinesLeftEndsThem) {
  // Children are stopped before their parent's OnDestroy runs, so an Invoke the parent starts on
  // a child then is still there when the child is freed: freeing it must end the Invoke rather
  // than leave it to run on freed memory.
  class Farewell : public Component {
   public:
    Component* child = nullptr;
    int* calls = nullptr;
    void OnDestroy() override {
      // Copies the pointer to the counter instead of capturing this, as the parent will be gone
      // before the delay is over.
      child->Invoke([c = calls] { ++*c; }, 0.5f);
    }
  };
  int calls = 0;
  auto& parent = Scene::Create("parent");
  auto& f = parent.Add<Farewell>();
  f.child = &Make("child");
  // Made at the top level first, then moved below the parent so that it is destroyed along with
  // it.
  f.child->gameObject().SetParent(&parent);
  f.calls = &calls;
  Scene::Destroy(parent);
  // 60 frames are 1 s, well past the 0.5 s delay, so an Invoke left behind would have shown up in
  // calls.
  Frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), 0u);
}

}  // namespace
