// The real street life of "GamePlay", driven for a long while: cars never drive into one another
// (behind a car in their lane, across a junction), every car keeps over the road, nothing
// starts inside anything else, and the traffic keeps moving rather than locking up.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>

#include "level/GamePlayManager.h"
#include "missions/RobotBattleHandler.h"
#include "missions/TrafficHandler.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/spline/SplineMove.h"
#include "scenes/CityLandmarks.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;

// A body seen from above: centre, unit forward and half extents (across, along).
struct Footprint {
  glm::vec2 centre, forward, half;
  std::array<glm::vec2, 4> Corners() const {
    const glm::vec2 side(forward.y, -forward.x);
    return {centre + forward * half.y + side * half.x, centre + forward * half.y - side * half.x,
            centre - forward * half.y + side * half.x, centre - forward * half.y - side * half.x};
  }
};

Footprint CarFootprint(const SceneObject& car) {
  const auto* box = car.Get<engine::BoxCollider>();
  const glm::vec3 p = car.transform().position(), f = car.transform().forward();
  Footprint out;
  out.centre = {p.x, p.z};
  out.forward = glm::normalize(glm::vec2(f.x, f.z));
  // A hair under the body, so bodies that only touch do not count.
  out.half = glm::vec2(box->size().x, box->size().z) * 0.5f - 0.02f;
  return out;
}

bool Overlap(const Footprint& a, const Footprint& b) {
  for (const Footprint* f : {&a, &b})
    for (const glm::vec2 axis : {f->forward, glm::vec2(f->forward.y, -f->forward.x)}) {
      float aLo = 1e9f, aHi = -1e9f, bLo = 1e9f, bHi = -1e9f;
      for (const glm::vec2& c : a.Corners()) {
        aLo = std::min(aLo, glm::dot(c, axis));
        aHi = std::max(aHi, glm::dot(c, axis));
      }
      for (const glm::vec2& c : b.Corners()) {
        bLo = std::min(bLo, glm::dot(c, axis));
        bHi = std::max(bHi, glm::dot(c, axis));
      }
      if (aHi <= bLo || bHi <= aLo) return false;
    }
  return true;
}

// Over the asphalt of the street grid and over the ground plate.
bool OverRoad(const game::CityLayout& city, const glm::vec2& p) {
  const game::CityGrid& g = city.grid;
  const float extent = (g.half + 0.5f) * g.pitch + g.road * 0.5f;
  if (std::abs(p.x) > city.groundSize.x * 0.5f || std::abs(p.y) > city.groundSize.y * 0.5f)
    return false;
  if (std::abs(p.x) > extent || std::abs(p.y) > extent) return false;
  auto fromStreet = [&](float v) {
    const float line = (std::floor(v / g.pitch) + 0.5f) * g.pitch;
    return std::abs(v - line);
  };
  return fromStreet(p.x) <= g.road * 0.5f + 1e-3f || fromStreet(p.y) <= g.road * 0.5f + 1e-3f;
}

class StreetTraffic : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
  }
  game::TrafficHandler& Play(int level) {
    StartLevel(level);
    EXPECT_TRUE(engine().RunUntil(
        [] {
          SceneObject* traffic = Scene::Find("Traffic");
          return traffic && traffic->activeInHierarchy();
        },
        10.f));
    return *Scene::Find("Traffic")->Get<game::TrafficHandler>();
  }
  static std::vector<SceneObject*> Driving(const game::TrafficHandler& h) {
    std::vector<SceneObject*> cars;
    for (const auto& c : h.trafficCars)
      if (SceneObject* car = c.get(); car && car->activeInHierarchy()) cars.push_back(car);
    return cars;
  }
};

class TrafficFlow : public StreetTraffic, public ::testing::WithParamInterface<int> {};

TEST_P(TrafficFlow, CarsNeverMeetLeaveTheRoadOrLockUp) {
  const int level = GetParam();
  game::TrafficHandler& handler = Play(level);
  const game::CityLayout& city = game::CityLandmarks::City();
  Frames(2);  // every car and person is on its path

  // Nothing starts inside anything else.
  std::vector<SceneObject*> people;
  for (const auto& p : handler.civilians)
    if (SceneObject* person = p.get()) people.push_back(person);
  const auto cars = Driving(handler);
  ASSERT_GE(cars.size(), 20u);
  for (std::size_t a = 0; a < people.size(); ++a) {
    const glm::vec3 pa = people[a]->transform().position();
    for (std::size_t b = a + 1; b < people.size(); ++b)
      EXPECT_GT(glm::distance(pa, people[b]->transform().position()), 0.7f)
          << people[a]->name() << " starts inside " << people[b]->name();
    for (SceneObject* car : cars) {
      Footprint f = CarFootprint(*car);
      f.half += 0.35f;
      EXPECT_FALSE(Overlap(f, Footprint{{pa.x, pa.z}, {0.f, 1.f}, {0.f, 0.f}}))
          << people[a]->name() << " starts inside " << car->name();
    }
  }

  std::map<const SceneObject*, glm::vec3> from;
  std::map<const SceneObject*, float> driven;
  for (SceneObject* car : cars) from[car] = car->transform().position();
  int overlaps = 0, offRoad = 0;
  constexpr int kFrames = 60 * 120;
  for (int frame = 0; frame < kFrames; ++frame) {
    Frames(1);
    const auto now = Driving(handler);
    std::vector<Footprint> bodies;
    for (SceneObject* car : now) {
      bodies.push_back(CarFootprint(*car));
      for (const glm::vec2& corner : bodies.back().Corners())
        if (!OverRoad(city, corner) && offRoad++ < 5)
          ADD_FAILURE() << car->name() << " leaves the road at " << corner.x << ", " << corner.y
                        << " (frame " << frame << ")";
      const glm::vec3 p = car->transform().position();
      if (from.count(car)) driven[car] += glm::distance(p, from[car]);
      from[car] = p;
    }
    for (std::size_t a = 0; a < bodies.size(); ++a)
      for (std::size_t b = a + 1; b < bodies.size(); ++b)
        if (Overlap(bodies[a], bodies[b]) && overlaps++ < 5)
          ADD_FAILURE() << now[a]->name() << " drives into " << now[b]->name() << " at "
                        << bodies[a].centre.x << ", " << bodies[a].centre.y << " (frame " << frame
                        << ")";
  }
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(offRoad, 0);
  // The traffic flows rather than locking up: most cars have driven well round their loops (a
  // free car makes about 1000 u); the rest wait behind one held by the robot or an enemy.
  const auto still = Driving(handler);
  int moving = 0;
  for (SceneObject* car : still)
    if (driven[car] > 120.f) ++moving;
  EXPECT_GE(moving, static_cast<int>(still.size() * 7 / 10))
      << moving << " of " << still.size() << " cars got anywhere";
}

INSTANTIATE_TEST_SUITE_P(Levels, TrafficFlow, ::testing::Values(1, 8, 11, 17),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The robot in a car's way stops it whether it stands or hovers over the road, and whether it is
// in front of the bonnet or of a truck's wing; once it is gone the car drives on.
TEST_F(StreetTraffic, TheRobotStopsACarStandingHoveringOrByAWing) {
  const struct {
    const char* what;
    int car;       // index in the traffic (4 is a truck)
    float across;  // from the centre of the lane
    float height;  // over the road
  } cases[] = {
      {"hovering over a car's lane", 0, 0.f, 3.5f},
      {"standing by a truck's wing", 4, 1.9f, 0.f},
  };
  game::TrafficHandler& handler = Play(1);
  SceneObject* robot = Scene::Find("Robot");
  ASSERT_TRUE(robot);
  robot->Get<engine::Rigidbody>()->SetIsKinematic(true);
  Frames(2);
  for (const auto& c : cases) {
    SceneObject& car = *handler.trafficCars.at(static_cast<std::size_t>(c.car));
    auto* move = car.Get<engine::SplineMove>();
    const glm::vec3 forward = car.transform().forward();
    const glm::vec3 side(forward.z, 0.f, -forward.x);
    const glm::vec3 at = car.transform().position() +
                         forward * (car.Get<engine::BoxCollider>()->size().z * 0.5f + 3.f) +
                         side * c.across + glm::vec3(0.f, c.height, 0.f);
    auto hold = [&](const glm::vec3& p, float seconds) {
      for (int f = 0; f < static_cast<int>(seconds * 60.f); ++f) {
        robot->transform().SetPosition(p);
        Frames(1);
      }
    };
    hold(at, 1.f);
    EXPECT_TRUE(move->paused()) << c.what;
    const glm::vec3 stoppedAt = car.transform().position();
    hold(at, 1.f);
    EXPECT_LT(glm::distance(car.transform().position(), stoppedAt), 1e-3f) << c.what;
    hold(at + glm::vec3(0.f, 60.f, 0.f), 2.f);  // up and away
    EXPECT_FALSE(move->paused()) << c.what;
    EXPECT_GT(glm::distance(car.transform().position(), stoppedAt), 3.f) << c.what;
  }
}

// A robot battle's opening has the streets to itself: cars and people go when it starts and are
// back, where they were, when the objective shows.
TEST_F(StreetTraffic, ABattleOpeningClearsTheStreetsUntilItsObjective) {
  game::TrafficHandler& handler = Play(17);
  auto* hub = Scene::Find("GamePlayManager")->Get<game::GamePlayManager>();
  ASSERT_TRUE(hub && hub->robotBattleHandler.get());
  SceneObject* opening = hub->robotBattleHandler->cutScene.get();
  ASSERT_TRUE(opening);
  SceneObject& car = *handler.trafficCars.at(0);
  SceneObject& person = *handler.civilians.at(0);
  ASSERT_TRUE(engine().RunUntil([&] { return opening->activeInHierarchy(); }, 15.f));
  Frames(1);
  const glm::vec3 parked = car.transform().position();
  int frames = 0;
  while (opening->activeInHierarchy() && frames++ < 60 * 30) {
    ASSERT_FALSE(car.activeInHierarchy()) << "a car drives through the opening";
    ASSERT_FALSE(person.activeInHierarchy()) << "a person walks through the opening";
    Frames(1);
  }
  ASSERT_FALSE(opening->activeInHierarchy()) << "the opening never ended";
  EXPECT_TRUE(car.activeInHierarchy());
  EXPECT_TRUE(person.activeInHierarchy());
  EXPECT_LT(glm::distance(car.transform().position(), parked), 0.5f);
  engine().RunFor(3.f);
  EXPECT_GT(glm::distance(car.transform().position(), parked), 5.f);
}

}  // namespace
