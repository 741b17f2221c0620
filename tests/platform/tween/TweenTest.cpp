/*
 * Checks tweens that move an object over engine time: where it ends up, how often its completion
 * callback runs, and what delays or cancels a move. The tests start a move, run the engine for
 * part or all of its length and read a counter that the callback raises. LegCounter covers the
 * other way to be told, a component method found by its name.
 */
#include <vector>

#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

using engine::Ease;
using engine::Scene;
using engine::SceneObject;
using engine::Tween;

namespace {

// Counts the named completion calls it receives, like the missile's second-leg handler.
class LegCounter : public engine::Component {
 public:
  // Ties the string to the method; a MoveTo that is given this name calls Part1 on completion.
  void Awake() override { Expose("onCompletePart1", &LegCounter::Part1); }
  void Part1() {
    ++calls;
    // The next move starts while the first is still reporting its end. It finishes through a
    // lambda, so Part1 is not called again.
    if (chain)
      Tween::MoveTo(gameObject(), glm::vec3(0.f, 0.f, 50.f), 1.f, Ease::Linear,
                    [this] { ++secondLegDone; });
  }
  int calls = 0;
  int secondLegDone = 0;
  bool chain = false;
};

class TweenTest : public testsupport::EngineTest {};

TEST_F(TweenTest, MoveArrivesExactlyAtTheEndAndCallsBackOnce) {
  SceneObject& o = Scene::Create("missile");
  o.transform().SetPosition({1.f, 2.f, 3.f});
  int done = 0;
  const auto id = Tween::MoveTo(o, {11.f, 2.f, 3.f}, 0.5f, Tween::kDefaultEase, [&] { ++done; });
  engine().RunFor(0.25f);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(Tween::IsRunning(id));
  // The default easing front-loads the move: well past half way at half time.
  EXPECT_GT(o.transform().position().x, 8.f);
  EXPECT_LT(o.transform().position().x, 11.f);
  engine().RunFor(0.3f);
  EXPECT_EQ(done, 1);
  // Compared without a tolerance: the last step has to set the target itself, not a value
  // interpolated close to it.
  EXPECT_EQ(o.transform().position(), glm::vec3(11.f, 2.f, 3.f));
  EXPECT_FALSE(Tween::IsRunning(id));
  engine().RunFor(1.f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, NamedCallbackReachesTheObjectAndCanStartTheNextLeg) {
  SceneObject& o = Scene::Create("missile");
  auto& legs = o.Add<LegCounter>();
  legs.chain = true;
  Tween::MoveTo(o, {0.f, 0.f, 10.f}, 0.5f, "onCompletePart1");
  engine().RunFor(0.6f);
  EXPECT_EQ(legs.calls, 1);
  // The first leg is over by now, so the one move counted is the second leg, begun inside the
  // callback.
  EXPECT_EQ(Tween::RunningCount(o), 1);
  engine().RunFor(1.1f);
  EXPECT_EQ(legs.secondLegDone, 1);
  EXPECT_EQ(o.transform().position(), glm::vec3(0.f, 0.f, 50.f));
  EXPECT_EQ(legs.calls, 1);
}

TEST_F(TweenTest, SlowMotionStretchesTheMove) {
  SceneObject& o = Scene::Create("missile");
  int done = 0;
  engine::Time::SetTimeScale(0.5f);
  Tween::MoveTo(o, {0.f, 0.f, 10.f}, 0.5f, Ease::Linear, [&] { ++done; });
  engine().RunFor(0.5f);
  EXPECT_EQ(done, 0);
  // At half scale the 0.5 s move takes 1 s, so it is half way here. The tolerance of 0.4 covers
  // about two frames of travel.
  EXPECT_NEAR(o.transform().position().z, 5.f, 0.4f);
  engine().RunFor(0.55f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyedObjectEndsItsMoveSilently) {
  SceneObject& o = Scene::Create("missile");
  int done = 0;
  Tween::MoveTo(o, {0.f, 0.f, 10.f}, 0.5f, Ease::Linear, [&] { ++done; });
  engine().RunFor(0.2f);
  Scene::Destroy(o);
  engine().RunFor(1.f);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, NewMoveReplacesTheRunningOneAndInactiveObjectsWait) {
  SceneObject& o = Scene::Create("missile");
  int first = 0, second = 0;
  Tween::MoveTo(o, {0.f, 0.f, 10.f}, 0.5f, Ease::Linear, [&] { ++first; });
  engine().RunFor(0.1f);
  Tween::MoveTo(o, {0.f, 5.f, 0.f}, 0.5f, Ease::Linear, [&] { ++second; });
  o.SetActive(false);
  // Twice the length of the move, yet nothing completes. The 0.6 s after reactivation suffice for
  // the full 0.5 s.
  engine().RunFor(1.f);
  EXPECT_EQ(second, 0);
  o.SetActive(true);
  engine().RunFor(0.6f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(o.transform().position(), glm::vec3(0.f, 5.f, 0.f));
}

TEST_F(TweenTest, BadRequestsAreRefusedOrFinishAtOnce) {
  SceneObject& o = Scene::Create("missile");
  engine::LogCapture log;
  // An id of 0 marks a refused request.
  EXPECT_EQ(Tween::MoveTo(o, {NAN, 0.f, 0.f}, 1.f), 0u);
  EXPECT_TRUE(log.Contains("non-finite"));
  int done = 0;
  Tween::MoveTo(o, {1.f, 1.f, 1.f}, 0.f, Ease::Linear, [&] { ++done; });
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o.transform().position(), glm::vec3(1.f));
  Tween::MoveTo(o, {2.f, 2.f, 2.f}, 0.f, "nobodyHasThis");
  Frames(1);
  EXPECT_TRUE(log.Contains("no method 'nobodyHasThis'"));
  // The exception from the callback has to end up in the log; if it escaped from Frames, the test
  // would fail. Ten frames are about 0.17 s, enough for the 0.1 s move.
  Tween::MoveTo(o, {3.f, 3.f, 3.f}, 0.1f, Ease::Linear,
                [] { throw engine::MissingReference("target"); });
  Frames(10);
  EXPECT_TRUE(log.Contains("missing reference 'target'"));
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so InOutExpo has to stay its last value; an ease placed after it
  // would go untested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutExpo); ++e) {
    SCOPED_TRACE(e);
    const auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(engine::Evaluate(ease, 0.f), 0.f, 1e-3f);
    EXPECT_NEAR(engine::Evaluate(ease, 1.f), 1.f, 1e-6f);
    // Input past the end is held at 1, so a frame that overshoots the duration cannot carry the
    // object beyond its target.
    EXPECT_NEAR(engine::Evaluate(ease, 2.f), 1.f, 1e-6f);
  }
}

}  // namespace
