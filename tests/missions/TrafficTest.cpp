// The city's traffic: the per-level thinning, cars halting for the robot and enemies and
// driving on, looping paths, per-level placement, and pedestrians running from danger.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "missions/Pedestrian.h"
#include "missions/StartingPositionChanger.h"
#include "missions/TrafficController.h"
#include "missions/TrafficHandler.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using game::GameConstants;

// --- Thinning per level.

struct LevelCase {
  int level;
  std::vector<int> carsGone;  // after five seconds, of seven cars
  bool civiliansGone;         // at once
};

// Runs one row per level against a city of seven cars and three people.
class TrafficThinning : public testsupport::GameTest,
                        public ::testing::WithParamInterface<LevelCase> {};

// The clock is checked on both sides of the five seconds: after two frames and 4.8 s all cars must
// still be there, and 0.4 s later exactly the listed ones must be gone.
TEST_P(TrafficThinning, LevelTakesItsCarsOffAfterFiveSeconds) {
  const LevelCase& c = GetParam();
  GameConstants::currentLevel = c.level;
  SceneObject& city = Scene::Create("City");
  auto& handler = city.Add<game::TrafficHandler>();
  std::vector<SceneObject*> cars, people;
  for (int i = 0; i < 7; ++i) {
    cars.push_back(&Scene::Create("Car" + std::to_string(i), &city));
    // The lists are filled after the handler was added but before the first frame runs, so they
    // are complete by the time it acts on them.
    handler.trafficCars.emplace_back(cars.back());
  }
  for (int i = 0; i < 3; ++i) {
    people.push_back(&Scene::Create("Person" + std::to_string(i), &city));
    handler.civilians.emplace_back(people.back());
  }
  // Returns the indexes of the cars that have been switched off, so an empty result means all
  // seven are still there.
  auto activeCars = [&] {
    std::vector<int> gone;
    for (int i = 0; i < 7; ++i)
      if (!cars[static_cast<std::size_t>(i)]->activeSelf()) gone.push_back(i);
    return gone;
  };
  Frames(2);
  // The people are decided on at once, so two frames are enough. The same check at the end makes
  // sure that the removal of the cars does not change them.
  for (SceneObject* p : people) EXPECT_EQ(p->activeSelf(), !c.civiliansGone);
  engine().RunFor(4.8f);
  EXPECT_TRUE(activeCars().empty()) << "cars removed before five seconds";
  engine().RunFor(0.4f);
  EXPECT_EQ(activeCars(), c.carsGone);
  for (SceneObject* p : people) EXPECT_EQ(p->activeSelf(), !c.civiliansGone);
}

// Levels 0 and 9 keep only cars 0 and 1, level 10 removes the people but no car, and level 3
// removes nothing. The tests are named after the level, and gtest wants unique names, so a level
// can have only one row.
INSTANTIATE_TEST_SUITE_P(
    Levels, TrafficThinning,
    ::testing::Values(LevelCase{0, {2, 3, 4, 5, 6}, false}, LevelCase{9, {2, 3, 4, 5, 6}, false},
                      LevelCase{2, {0, 1}, false}, LevelCase{4, {3}, false},
                      LevelCase{6, {2, 3, 4}, false}, LevelCase{16, {2}, false},
                      LevelCase{10, {}, true}, LevelCase{3, {}, false}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The table names cars 2 to 6 for these levels. With two cars none of those indexes exists, and
// with four only 2 and 3 do, so the result never points past the end of the list.
TEST(TrafficHandlerTable, FewerCarsThanTheTableNamesRemovesOnlyThoseThere) {
  EXPECT_EQ(game::TrafficHandler::CarsRemovedOnLevel(0, 2), std::vector<int>{});
  EXPECT_EQ(game::TrafficHandler::CarsRemovedOnLevel(9, 4), (std::vector<int>{2, 3}));
}

// --- A car on a straight road, with its sensor in front.

class CarHalt : public testsupport::GameTest {
 protected:
  // Builds a car that drives along +Z at 10 units a second from the first frame, with a trigger
  // volume ahead of it that halts it. Each test adds its own obstacles before running.
  void SetUp() override {
    GameTest::SetUp();
    SceneObject& road = Scene::Create("Road");
    auto& path = road.Add<engine::PathManager>();
    path.AddWaypoint({0.f, 0.f, 0.f});
    path.AddWaypoint({0.f, 0.f, 200.f});
    car = &Scene::Create("Car");
    auto& body = car->Add<engine::Rigidbody>();
    // The path moves the car, so the body is kinematic and without gravity, and physics does not
    // push it off the road.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    car->Add<engine::BoxCollider>().SetSize({2.f, 1.5f, 4.f});
    move = &car->Add<engine::SplineMove>();
    move->pathContainer = path;
    move->speed = 10.f;
    move->onStart = true;
    SceneObject& wheel = Scene::Create("Wheel", car);
    wheels = &wheel.Add<engine::Animation>();
    wheels->AddClip("spin", 0.4f, true);
    wheels->playAutomatically = true;
    SceneObject& sensor = Scene::Create("Sensor", car);
    auto& volume = sensor.Add<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    // The volume reaches from 2.5 to 7.5 units ahead of the car's centre, while its own body ends
    // at 2, so the two do not overlap. An obstacle at z 30 has its near face at 29.5 and is met
    // when the car is at about 22; the bonnet would touch it only at 27.5.
    volume.SetCenter({0.f, 1.f, 5.f});
    volume.SetSize({2.6f, 2.f, 5.f});
    auto& controller = sensor.Add<game::TrafficController>();
    controller.car = *move;
    controller.wheelAnims.emplace_back(*wheels);
  }

  SceneObject& Obstacle(const char* tag, float z) {
    SceneObject& o = Scene::Create(std::string("Obstacle") + tag);
    // An empty tag leaves the object untagged, for the test of things that must not stop the car.
    if (*tag) o.SetTag(tag);
    o.transform().SetPosition({0.f, 1.f, z});
    o.Add<engine::BoxCollider>().SetSize({1.f, 2.f, 1.f});
    return o;
  }
  float CarZ() const { return car->transform().position().z; }

  SceneObject* car = nullptr;
  engine::SplineMove* move = nullptr;
  engine::Animation* wheels = nullptr;
};

TEST_F(CarHalt, RobotInFrontStopsCarAndWheelsUntilItMovesAway) {
  SceneObject& robot = Obstacle("Player", 30.f);
  // Unhindered, the car would have covered 30 units by now. Halted by its sensor it stands at
  // about 22, inside the limits below.
  engine().RunFor(3.f);
  const float stoppedAt = CarZ();
  EXPECT_GT(stoppedAt, 20.f);
  EXPECT_LT(stoppedAt, 28.f);  // the sensor reached the robot before the bonnet did
  EXPECT_TRUE(move->paused());
  EXPECT_FALSE(wheels->isPlaying());
  engine().RunFor(2.f);
  // The car must not creep while paused, hence the same value and not a nearby one.
  EXPECT_FLOAT_EQ(CarZ(), stoppedAt);

  robot.transform().SetPosition({20.f, 1.f, 30.f});  // the robot steps aside
  engine().RunFor(1.f);
  EXPECT_FALSE(move->paused());
  EXPECT_TRUE(wheels->isPlaying());
  // One second at speed 10 adds 10 units. The tolerance allows for the few frames until the sensor
  // notices that the robot has gone.
  EXPECT_NEAR(CarZ(), stoppedAt + 10.f, 0.6f);  // on from where it stopped, at its speed
}

TEST_F(CarHalt, EnemiesStopItToo) {
  Obstacle("Enemy", 30.f);
  engine().RunFor(3.f);
  EXPECT_LT(CarZ(), 28.f);
  EXPECT_TRUE(move->paused());
}

TEST_F(CarHalt, UntaggedThingsDoNotStopIt) {
  Obstacle("", 30.f);
  engine().RunFor(4.f);
  // Four seconds at speed 10 carry it to about 40, straight through the obstacle at 30.
  EXPECT_GT(CarZ(), 35.f);
  EXPECT_FALSE(move->paused());
}

TEST_F(CarHalt, TheFirstToLeaveResumesUntilTheNextStepFindsTheOther) {
  SceneObject& robot = Obstacle("Player", 30.f);
  // Shifted by 0.8, the enemy covers x from 0.3 to 1.3 and is still inside the sensor, which is
  // 1.3 wide on each side.
  Obstacle("Enemy", 30.f).transform().SetPosition({0.8f, 1.f, 30.f});
  engine().RunFor(3.f);
  ASSERT_TRUE(move->paused());
  robot.transform().SetPosition({20.f, 1.f, 30.f});
  // The robot's departure alone lets the car go on, and the enemy still in the volume halts it
  // again on a following step. The test therefore looks at the state after half a second and not
  // right after the move.
  engine().RunFor(0.5f);
  EXPECT_TRUE(move->paused());  // the enemy is still in front
  const float z = CarZ();
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(CarZ(), z);
}

TEST_F(CarHalt, ALoopingPathDrivesRoundAgain) {
  move->loopType = engine::SplineMove::LoopType::Loop;
  move->speed = 100.f;
  int laps = 0;
  move->onPathEnd.Add([&] { ++laps; });
  // At speed 100, 4.5 s make 450 units: one lap of 400 and 50 more, which is why the car must be
  // below z 100 with exactly one lap counted.
  engine().RunFor(4.5f);  // 400 units a lap there and back: past the start once
  EXPECT_EQ(laps, 1);
  EXPECT_TRUE(move->moving());
  EXPECT_LT(CarZ(), 100.f);  // on the way out again
}

// --- Per-level placement.

TEST_F(CarHalt, StartingPositionChangerTakesTheSpotOfTheLevel) {
  SceneObject& levels = Scene::Create("Levels");
  for (int level = 0; level < 4; ++level) {
    SceneObject& entry = Scene::Create("Level" + std::to_string(level), &levels);
    SceneObject& spot = Scene::Create("Spot", &entry);
    // Every level gets a different position and heading, so a wrong pick shows. Level 2 gives x =
    // 2 * 80 = 160 and a turn of 2 * 90 = 180 degrees.
    spot.transform().SetPosition({level * 80.f, 0.f, 5.f});
    spot.transform().SetEulerAngles({0.f, level * 90.f, 0.f});
  }
  GameConstants::currentLevel = 2;
  SceneObject& placed = Scene::Create("Placed");
  placed.Add<game::StartingPositionChanger>().Levels = levels;
  Frames(1);
  EXPECT_LT(glm::distance(placed.transform().position(), glm::vec3(160.f, 0.f, 5.f)), 1e-4f);
  EXPECT_NEAR(placed.transform().eulerAngles().y, 180.f, 1e-3f);

  engine::LogCapture log;
  // Only levels 0 to 3 have an entry. For level 7 the object has to stay where it was put, and the
  // log has to say so.
  GameConstants::currentLevel = 7;
  SceneObject& unplaced = Scene::Create("Unplaced");
  unplaced.transform().SetPosition({1.f, 2.f, 3.f});
  unplaced.Add<game::StartingPositionChanger>().Levels = levels;
  Frames(1);
  EXPECT_EQ(unplaced.transform().position(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_TRUE(log.Contains("no spot for level 7"));
}

// --- Pedestrians.

class PedestrianFlee : public testsupport::GameTest {
 protected:
  // Gives the pedestrian two paths over the same corners in opposite order, so turning round means
  // changing to the other path.
  void SetUp() override {
    GameTest::SetUp();
    // A square loop, 40 a side, walked anticlockwise from above, and the same the other way.
    const std::vector<glm::vec3> loop = {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};
    way = &Scene::Create("Way").Add<engine::PathManager>();
    back = &Scene::Create("Back").Add<engine::PathManager>();
    for (const auto& p : loop) way->AddWaypoint(p);
    for (auto it = loop.rbegin(); it != loop.rend(); ++it) back->AddWaypoint(*it);
    person = &Scene::Create("Person");
    walker = &person->Add<engine::SplineMove>();
    walker->pathContainer = *way;
    walker->loopType = engine::SplineMove::LoopType::Loop;
    walker->speed = 1.4f;
    walker->onStart = true;
    pedestrian = &person->Add<game::Pedestrian>();
    pedestrian->walker = *walker;
    pedestrian->way = *way;
    pedestrian->wayBack = *back;
    // Five seconds at 1.4 units make 7, well inside the 40-unit first side, so neither direction
    // meets a corner during the first second of running.
    engine().RunFor(5.f);  // seven units along the first side, heading +X
  }
  glm::vec3 At() const { return person->transform().position(); }

  engine::PathManager* way = nullptr;
  engine::PathManager* back = nullptr;
  SceneObject* person = nullptr;
  engine::SplineMove* walker = nullptr;
  game::Pedestrian* pedestrian = nullptr;
};

TEST_F(PedestrianFlee, DangerAheadTurnsThemRoundAtARunThenTheyCalmDown) {
  const glm::vec3 before = At();
  // Alarm is static and takes a place and a radius. The danger is 10 units ahead, well inside the
  // 30.
  game::Pedestrian::Alarm(before + glm::vec3(10.f, 0.f, 0.f), 30.f);
  EXPECT_TRUE(pedestrian->fleeing());
  engine().RunFor(1.f);
  // More than 4 units in one second is far beyond the walking speed of 1.4, so this proves the
  // running as well as the direction.
  EXPECT_LT(At().x, before.x - 4.f);  // running back the way they came
  EXPECT_NEAR(At().z, 0.f, 1e-3f);    // on the same sidewalk
  // Seven seconds after the alarm the fright is over, and the walker's speed must be back at
  // exactly the walking speed.
  engine().RunFor(6.f);
  EXPECT_FALSE(pedestrian->fleeing());
  EXPECT_FLOAT_EQ(walker->speed, pedestrian->walkSpeed);
}

TEST_F(PedestrianFlee, DangerBehindMakesThemRunOnAndFarAwayIsIgnored) {
  const glm::vec3 before = At();
  // 200 units away with a radius of 30 is out of reach. This comes first, so that the pedestrian
  // is still calm when the near alarm follows.
  game::Pedestrian::Alarm(before + glm::vec3(0.f, 0.f, 200.f), 30.f);
  EXPECT_FALSE(pedestrian->fleeing());
  // Five units behind: here running on along the same path already leads away, so x must keep
  // growing.
  game::Pedestrian::Alarm(before - glm::vec3(5.f, 0.f, 0.f), 30.f);
  engine().RunFor(1.f);
  EXPECT_GT(At().x, before.x + 4.f);
}

}  // namespace
