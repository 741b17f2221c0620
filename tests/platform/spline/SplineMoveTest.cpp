/*
 * Checks SplineMove by running whole frames and comparing the car's position, heading and events
 * with values worked out from speed and time. The fixture builds one path and one car, and its two
 * listeners feed the end count and the list of reached waypoints that the tests read afterwards.
 * Most tests adjust the mover first, then call StartMove and let a set number of seconds pass.
 */
#include <glm/geometric.hpp>

#include "platform/spline/SplineMove.h"
#include "support/EngineFixture.h"

namespace {

// A car on an L-shaped path: 10 units along +X, then 10 along +Z, at 5 units a second.
class SplineMoveTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& pathObject = engine::Scene::Create("Path");
    path = &pathObject.Add<engine::PathManager>();
    path->AddWaypoint({0.f, 0.f, 0.f});
    path->AddWaypoint({10.f, 0.f, 0.f});
    path->AddWaypoint({10.f, 0.f, 10.f});
    car = &engine::Scene::Create("Car");
    mover = &car->Add<engine::SplineMove>();
    mover->pathContainer = path;
    mover->speed = 5.f;
    mover->onPathEnd.Add([this] { ++ends; });
    mover->onWaypoint.Add([this](int i) { reached.push_back(i); });
  }
  glm::vec3 pos() const { return car->transform().position(); }
  // Counts in frames of 1/60 s, so 1.9 s is 114 frames. The added half rounds to the nearest
  // frame; without it a product just under 114 would be cut to 113.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  engine::PathManager* path = nullptr;
  engine::SceneObject* car = nullptr;
  engine::SplineMove* mover = nullptr;
  int ends = 0;
  std::vector<int> reached;
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_LT(glm::distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z;
}

TEST_F(SplineMoveTest, FollowsTheWaypointsFacingTheWayItGoesAndEndsOnce) {
  ASSERT_TRUE(mover->StartMove());
  ExpectNear(pos(), {0.f, 0.f, 0.f});
  Seconds(1.f);
  ExpectNear(pos(), {5.f, 0.f, 0.f});
  ExpectNear(car->transform().forward(), {1.f, 0.f, 0.f});
  // After 3 s the car has driven 15 units: the 10 of the first leg and 5 of the second, where it
  // faces +Z.
  Seconds(2.f);
  ExpectNear(pos(), {10.f, 0.f, 5.f});
  ExpectNear(car->transform().forward(), {0.f, 0.f, 1.f});
  EXPECT_EQ(ends, 0);
  Seconds(1.5f);
  ExpectNear(pos(), {10.f, 0.f, 10.f});
  EXPECT_FALSE(mover->moving());
  // The 20 units were done after 4 s. These further seconds give a repeated end event the chance
  // to show up.
  Seconds(2.f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST_F(SplineMoveTest, PerWaypointEventFiresWhenThatPointIsReached) {
  int atCorner = 0;
  mover->EventAt(1).Add([&] {
    ++atCorner;
    // Checked inside the listener, so it covers where the car is at the moment of the event, not
    // where the frame leaves it.
    ExpectNear(pos(), {10.f, 0.f, 0.f});
  });
  mover->StartMove();
  // At 1.9 s the car is 9.5 units along, half a unit short of the corner; at 2.1 s it is past it.
  Seconds(1.9f);
  EXPECT_EQ(atCorner, 0);
  Seconds(0.2f);
  EXPECT_EQ(atCorner, 1);
}

TEST_F(SplineMoveTest, PauseWithoutLimitHoldsUntilResumed) {
  mover->StartMove();
  Seconds(1.f);
  // A length of 0 means no time limit. Without the hold, the next 5 s would take the car to the
  // end of the path.
  mover->Pause(0.f);
  const glm::vec3 held = pos();
  Seconds(5.f);
  ExpectNear(pos(), held);
  EXPECT_TRUE(mover->paused());
  mover->Resume();
  Seconds(1.f);
  ExpectNear(pos(), {10.f, 0.f, 0.f});  // drives on from where it stopped
}

TEST_F(SplineMoveTest, TimedPauseGoesOnByItselfInScaledTime) {
  mover->StartMove();
  Seconds(1.f);
  mover->Pause(2.f);
  Seconds(1.f);
  EXPECT_TRUE(mover->paused());
  Seconds(1.5f);
  EXPECT_FALSE(mover->paused());
  ExpectNear(pos(), {7.5f, 0.f, 0.f});  // moved for the 0.5 s after the pause

  // Slow motion stretches the pause too.
  mover->Pause(1.f);
  engine::Time::SetTimeScale(0.5f);
  // At half scale, 1.5 s of frames use up 0.75 s of the 1 s pause; one more second brings that to
  // 1.25 s.
  Seconds(1.5f);
  EXPECT_TRUE(mover->paused());
  Seconds(1.f);
  EXPECT_FALSE(mover->paused());
}

TEST_F(SplineMoveTest, StopHoldsAndStartMoveBeginsAgainFromTheFirstPoint) {
  mover->StartMove();
  Seconds(1.f);
  mover->Stop();
  Seconds(1.f);
  ExpectNear(pos(), {5.f, 0.f, 0.f});
  EXPECT_EQ(ends, 0);
  mover->StartMove();
  ExpectNear(pos(), {0.f, 0.f, 0.f});
  // The whole path takes 4 s again from the first point. The count of 1 comes from this run alone,
  // since the stopped one reported no end.
  Seconds(4.5f);
  EXPECT_EQ(ends, 1);
}

TEST_F(SplineMoveTest, ChangeSpeedTakesEffectAtOnce) {
  mover->StartMove();
  Seconds(1.f);
  mover->ChangeSpeed(10.f);
  // One second at 5 and half a second at 10 give 5 + 5 = 10 units, the corner.
  Seconds(0.5f);
  ExpectNear(pos(), {10.f, 0.f, 0.f});
  mover->ChangeSpeed(-3.f);  // refused
  EXPECT_FLOAT_EQ(mover->speed, 10.f);
}

TEST_F(SplineMoveTest, LoopAndPingPongKeepGoingAndReportEachEnd) {
  struct Case {
    engine::SplineMove::LoopType type;
    float seconds;
    glm::vec3 where;
    int ends;
  };
  // The loop drives back from the last point to the first (14.14 units); ping-pong turns round.
  const Case cases[] = {
      {engine::SplineMove::LoopType::Loop, 5.f, {10.f - 3.5355f, 0.f, 10.f - 3.5355f}, 1},
      {engine::SplineMove::LoopType::PingPong, 5.f, {10.f, 0.f, 5.f}, 1},
      {engine::SplineMove::LoopType::PingPong, 9.f, {5.f, 0.f, 0.f}, 2},
  };
  for (const Case& c : cases) {
    // One mover serves all cases and is still moving when the next begins, so StartMove has to
    // begin afresh, and the count must be cleared by hand.
    ends = 0;
    mover->loopType = c.type;
    mover->StartMove();
    Seconds(c.seconds);
    EXPECT_TRUE(mover->moving());
    EXPECT_EQ(ends, c.ends) << c.seconds;
    EXPECT_LT(glm::distance(pos(), c.where), 0.01f) << c.seconds;
  }
}

TEST_F(SplineMoveTest, FastMoverPassesSeveralWaypointsInOneFrameInOrder) {
  mover->speed = 1200.f;  // 20 units in one 1/60 s frame: the whole path at once
  mover->StartMove();
  Frames(1);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ends, 1);
  ExpectNear(pos(), {10.f, 0.f, 10.f});
}

TEST_F(SplineMoveTest, MoveToPathDrivesToTheFirstPointFirst) {
  car->transform().SetPosition({-5.f, 0.f, 0.f});
  mover->moveToPath = true;
  mover->StartMove();
  ExpectNear(pos(), {-5.f, 0.f, 0.f});
  // The approach from x = -5 is 5 units, one second at this speed. Waypoint 0 is reported on
  // arrival.
  Seconds(1.f);
  ExpectNear(pos(), {0.f, 0.f, 0.f});
  EXPECT_EQ(reached, std::vector<int>{0});
}

TEST_F(SplineMoveTest, OnStartStartsByItself) {
  engine::SceneObject& bus = engine::Scene::Create("Bus");
  auto& m = bus.Add<engine::SplineMove>();
  m.pathContainer = path;
  m.onStart = true;
  Frames(1);
  EXPECT_TRUE(m.moving());
}

TEST_F(SplineMoveTest, ListenerMayStopOrRestartFromTheEndEvent) {
  int restarts = 0;
  // This listener is added to the fixture's own. The first run and two restarts make three ends;
  // the third starts nothing, so the mover comes to rest.
  mover->onPathEnd.Add([&] {
    if (++restarts < 3) mover->StartMove();
  });
  mover->speed = 1200.f;
  mover->StartMove();
  Frames(5);
  EXPECT_EQ(restarts, 3);
  EXPECT_FALSE(mover->moving());
}

TEST_F(SplineMoveTest, NoPathOrAnEmptyOneIsRefusedWithALogLine) {
  mover->pathContainer = nullptr;
  {
    engine::LogCapture log;
    EXPECT_FALSE(mover->StartMove());
    EXPECT_TRUE(log.Contains("pathContainer"));
  }
  engine::SceneObject& emptyPath = engine::Scene::Create("Empty");
  mover->pathContainer = &emptyPath.Add<engine::PathManager>();
  // A fresh capture, so that the single line counted below belongs to the empty path and not to
  // the missing one above.
  engine::LogCapture log;
  EXPECT_FALSE(mover->StartMove());
  EXPECT_EQ(log.lines().size(), 1u);
  Frames(3);
  EXPECT_FALSE(mover->moving());

  // A looping path whose points coincide ends its frame instead of spinning.
  mover->pathContainer = path;
  // With every leg of length zero, driving uses up no distance. A mover that went on until its
  // distance for the frame was spent would never return from Frames.
  for (engine::SceneObject* p : path->gameObject().children()) p->transform().SetPosition({});
  mover->loopType = engine::SplineMove::LoopType::Loop;
  EXPECT_TRUE(mover->StartMove());
  Frames(2);
}

}  // namespace
