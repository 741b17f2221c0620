// Traffic and pedestrians around the level being played. Everything is laid out around one
// block centre and then moved, with its paths, to the block of the current level's action by a
// StartingPositionChanger, so the streets the player fights in are the busy ones.
#include "scenes/StreetLifeBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "missions/Pedestrian.h"
#include "missions/StartingPositionChanger.h"
#include "missions/TrafficController.h"
#include "missions/TrafficFlow.h"
#include "missions/TrafficHandler.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/PathManager.h"
#include "platform/spline/SplineMove.h"
#include "scenes/ModelBuilders.h"
#include "scenes/StreetRoutes.h"
#include "state/GameConstants.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// The front sensor reaches this high over the road: a robot hovering up to 4 u over it stops
// the car as one standing there does.
constexpr float kSensorHeight = 4.6f;
// The sensor's width for vehicles narrower than it.
constexpr float kSensorWidth = 2.6f;

std::vector<glm::vec3> Reversed(std::vector<glm::vec3> points) {
  std::reverse(points.begin(), points.end());
  return points;
}

engine::PathManager& Path(const std::string& name, SceneObject& parent,
                          const std::vector<glm::vec3>& points) {
  SceneObject& o = Scene::Create(name, &parent);
  auto& path = o.Add<engine::PathManager>();
  for (const glm::vec3& p : points) path.AddWaypoint(p);
  return path;
}

// A place along a closed loop: the waypoint before it, how far past that waypoint, and the pose.
struct AlongLoop {
  int waypoint = 0;
  float past = 0.f;
  glm::vec3 position{0.f};
  glm::vec3 heading{0.f, 0.f, 1.f};
};

// How far round the loop its waypoint `index` lies.
float UpTo(const std::vector<glm::vec3>& loop, int index) {
  float length = 0.f;
  for (int i = 0; i < index && i + 1 < static_cast<int>(loop.size()); ++i)
    length += glm::distance(loop[static_cast<std::size_t>(i)], loop[static_cast<std::size_t>(i) + 1]);
  return length;
}

float LoopLength(const std::vector<glm::vec3>& loop) {
  float length = 0.f;
  for (std::size_t i = 0; i < loop.size(); ++i)
    length += glm::distance(loop[i], loop[(i + 1) % loop.size()]);
  return length;
}

AlongLoop At(const std::vector<glm::vec3>& loop, float distance) {
  AlongLoop out;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
    const float leg = glm::distance(a, b);
    if (distance <= leg || i + 1 == loop.size()) {
      out.waypoint = static_cast<int>(i);
      out.past = std::clamp(distance, 0.f, leg);
      out.position = leg > 0.f ? a + (b - a) * (out.past / leg) : a;
      if (leg > 1e-6f) out.heading = (b - a) / leg;
      return out;
    }
    distance -= leg;
  }
  return out;
}

SceneObject& Car(int index, SceneObject& parent, engine::PathManager& path, const AlongLoop& start,
                 float speed, TrafficFlow& flow) {
  const VehicleKind& kind = TrafficVehicle(index);
  const char* variant = kind.variants[static_cast<std::size_t>(index / 3) % kind.variants.size()];
  SceneObject& car =
      BuildVehicle("TrafficCar" + std::to_string(index), &parent, kind.model, variant);
  car.SetLayer(engine::Layers::kVehicle);
  auto& body = car.Add<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  auto& box = car.Add<engine::BoxCollider>();
  box.SetCenter({0.f, kind.size.y * 0.5f + 0.1f, 0.f});
  box.SetSize(kind.size);
  auto& move = car.Add<engine::SplineMove>();
  move.pathContainer = path;
  move.loopType = engine::SplineMove::LoopType::Loop;
  move.speed = speed;
  move.onStart = true;
  move.startWaypoint = start.waypoint;
  move.startDistance = start.past;
  flow.AddCar(move, glm::vec2(kind.size.x, kind.size.z));
  // The model's wheels roll with the distance driven; this clip is what the halt stops and
  // starts, as the traffic rules expect of a car's wheels.
  auto& spin = car.Add<engine::Animation>();
  spin.AddClip("spin", 0.4f, true);
  spin.playAutomatically = true;

  // What stands in this volume in front of the bonnet stops the car: never narrower than the
  // vehicle, so nothing in a truck's way slips past its wings (a car's is a little wider than
  // the car, no more: someone beside its wing, off its way, does not hold it), and tall enough
  // to take in a robot hovering a few units over the road.
  SceneObject& sensor = Scene::Create("FrontSensor", &car);
  sensor.SetLayer(engine::Layers::kVehicle);
  auto& volume = sensor.Add<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetCenter({0.f, kSensorHeight * 0.5f, kind.size.z * 0.5f + 2.8f});
  volume.SetSize({std::max(kind.size.x, kSensorWidth), kSensorHeight, 5.5f});
  auto& controller = sensor.Add<TrafficController>();
  controller.car = move;
  controller.wheelAnims.emplace_back(spin);
  return car;
}

SceneObject& Walker(int index, SceneObject& parent, engine::PathManager& way,
                    engine::PathManager& back, const AlongLoop& start, const CityTraffic& s) {
  static const char* kLooks[][2] = {{"person", ""},           {"person", "red"},
                                    {"person_long_hair", ""}, {"person", "green"},
                                    {"person", "yellow"},     {"person_long_hair", "teal"},
                                    {"person", "grey"},       {"person_long_hair", "orange"},
                                    {"person", "white"},      {"person_long_hair", "lilac"}};
  const auto& looks = kLooks[static_cast<std::size_t>(index) % std::size(kLooks)];
  // Walking and running clips follow the pace, so a fleeing person runs.
  SceneObject& person =
      BuildPerson("Civilian" + std::to_string(index), &parent, looks[0], looks[1], "");
  person.SetLayer(engine::Layers::kPedestrian);
  auto& body = person.Add<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  auto& capsule = person.Add<engine::CapsuleCollider>();
  capsule.SetCenter({0.f, 0.9f, 0.f});
  capsule.SetRadius(0.35f);
  capsule.SetHeight(1.8f);
  auto& move = person.Add<engine::SplineMove>();
  move.pathContainer = way;
  move.loopType = engine::SplineMove::LoopType::Loop;
  move.speed = s.walkSpeed;
  move.onStart = true;
  move.startWaypoint = start.waypoint;
  move.startDistance = start.past;
  auto& p = person.Add<Pedestrian>();
  p.walker = move;
  p.way = way;
  p.wayBack = back;
  p.walkSpeed = s.walkSpeed;
  p.fleeSpeed = s.fleeSpeed;
  return person;
}

// The spot of each level: the centre of the block its street life gathers round.
SceneObject& LevelSpots(SceneObject& env, const CityLayout& city) {
  SceneObject& levels = Scene::Create("LevelSpots", &env);
  for (int level = 0; level < kStreetLifeLevels; ++level) {
    SceneObject& entry = Scene::Create("Level" + std::to_string(level), &levels);
    SceneObject& spot = Scene::Create("Spot", &entry);
    const glm::ivec2 block = StreetLifeBlock(city, level);
    spot.transform().SetPosition(glm::vec3(block.x * city.grid.pitch, 0.f, block.y * city.grid.pitch));
  }
  return levels;
}

}  // namespace

StreetLifeParts BuildStreetLife(SceneObject& env, const CityLayout& city, const CityTraffic& s) {
  SceneObject& spots = LevelSpots(env, city);
  SceneObject& root = Scene::Create("Traffic", &env);
  // First on the root, so it has moved everything before the first car reads its path; the
  // flow next, so it sets the cars' speeds before they move each frame.
  root.Add<StartingPositionChanger>().Levels = spots;
  auto& flow = root.Add<TrafficFlow>();
  flow.pitch = city.grid.pitch;
  flow.road = city.grid.road;
  auto& handler = root.Add<TrafficHandler>();
  SceneObject& cars = Scene::Create("Cars", &root);
  SceneObject& people = Scene::Create("Civilians", &root);
  const CityGrid& g = city.grid;
  const float halfRoad = g.road * 0.5f;

  // Cars. The first two routes circle the level's own block: levels 0 and 9 keep only those.
  // Near the city's edge a route that would run off the road is left out for the level, and
  // its cars with it: the streets round the action keep the traffic they have elsewhere.
  const glm::ivec2 block = StreetLifeBlock(city, GameConstants::currentLevel);
  struct Route {
    engine::PathManager* path;
    std::vector<glm::vec3> loop;
    float length;
  };
  std::vector<Route> routes;
  for (const CarRoute& r : s.routes) {
    if (RouteLeavesRoad(city, r, block)) {
      routes.push_back({nullptr, {}, 0.f});
      continue;
    }
    auto loop = CarRouteLoop(g, r);
    auto& path = Path("CarPath" + std::to_string(routes.size()), root, loop);
    const float length = LoopLength(loop);
    routes.push_back({&path, std::move(loop), length});
  }
  // Deal the cars out round-robin, so each loop gets its share spread along it; a car starts
  // clear of the junctions and of every car placed before it, a little further on if need be.
  const int routeCount = static_cast<int>(routes.size());
  std::vector<Footprint> placed;
  int unplaced = 0;
  for (int car = 0; car < s.cars && routeCount > 0; ++car) {
    const Route& r = routes[static_cast<std::size_t>(car % routeCount)];
    if (!r.path) continue;
    const int nth = car / routeCount;
    const int perRoute = (s.cars + routeCount - 1 - car % routeCount) / routeCount;
    const glm::vec3 size = TrafficVehicle(car).size;
    const glm::vec2 half(size.x * 0.5f, size.z * 0.5f);
    // From the waypoint of its share of the loop.
    const int waypoints = static_cast<int>(r.loop.size());
    const float first = UpTo(r.loop, (nth * waypoints) / perRoute);
    std::optional<AlongLoop> start;
    for (float tried = 0.f; tried < r.length && !start; tried += 1.f) {
      const AlongLoop at = At(r.loop, std::fmod(first + tried, r.length));
      const Footprint body = Footprint::At(at.position, at.heading, half);
      if (flow.JunctionOf(body.Grown(0.f, TrafficFlow::kStopGap)) != TrafficFlow::kNoJunction)
        continue;
      const Footprint room = body.Grown(0.3f, TrafficFlow::kStopGap + 1.f);
      if (std::any_of(placed.begin(), placed.end(),
                      [&](const Footprint& other) { return room.Overlaps(other); }))
        continue;
      placed.push_back(body);
      start = at;
    }
    if (!start) {
      ++unplaced;
      continue;
    }
    handler.trafficCars.emplace_back(Car(car, cars, *r.path, *start, s.carSpeed, flow));
  }
  if (unplaced > 0)
    engine::Log::Warning("traffic: " + std::to_string(unplaced) + " of " + std::to_string(s.cars) +
                         " cars found no room on their routes and stay off the streets");

  // Pedestrians: both ways round the sidewalks of the nine blocks around the spot.
  struct Walk {
    engine::PathManager* way;
    engine::PathManager* back;
    std::vector<glm::vec3> loop;
    float length;
  };
  std::vector<Walk> walks;
  const float sidewalkMid = halfRoad + g.sidewalk * 0.5f;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const std::string n = std::to_string(i) + "_" + std::to_string(j);
      // Each way keeps to its own half of the sidewalk, so nobody walks into anybody.
      auto cwPoints = BlockLoop(g, {i, j}, {i, j}, sidewalkMid + 0.5f, 0.12f, true, 8.f, 3.f);
      auto ccwPoints = BlockLoop(g, {i, j}, {i, j}, sidewalkMid - 0.5f, 0.12f, false, 8.f, 3.f);
      auto& cw = Path("WalkPath" + n + "_cw", root, cwPoints);
      auto& ccw = Path("WalkPath" + n + "_ccw", root, ccwPoints);
      // The way back is the same points in reverse order: a person turning round keeps to
      // their half of the sidewalk and picks up where they were.
      auto& cwBack = Path("WalkPath" + n + "_cw_back", root, Reversed(cwPoints));
      auto& ccwBack = Path("WalkPath" + n + "_ccw_back", root, Reversed(ccwPoints));
      const float cwLength = LoopLength(cwPoints), ccwLength = LoopLength(ccwPoints);
      walks.push_back({&cw, &cwBack, std::move(cwPoints), cwLength});
      walks.push_back({&ccw, &ccwBack, std::move(ccwPoints), ccwLength});
    }
  // Spread along each loop, the two directions a little apart, nobody on top of anybody.
  constexpr float kPersonRoom = 1.2f;
  const int walkCount = static_cast<int>(walks.size());
  std::vector<std::vector<float>> taken(walks.size());
  int unwalked = 0;
  for (int person = 0; person < s.pedestrians; ++person) {
    const auto w = static_cast<std::size_t>(person % walkCount);
    const Walk& walk = walks[w];
    const int nth = person / walkCount;
    const int perWalk = (s.pedestrians + walkCount - 1 - person % walkCount) / walkCount;
    // From the waypoint of their share of the loop, two further on for every other person.
    const int waypoints = static_cast<int>(walk.loop.size());
    const float first =
        UpTo(walk.loop, ((nth * waypoints) / perWalk + (person % 2) * 2) % waypoints);
    std::optional<float> at;
    for (float tried = 0.f; tried < walk.length && !at; tried += 0.5f) {
      const float d = std::fmod(first + tried, walk.length);
      const bool free = std::none_of(taken[w].begin(), taken[w].end(), [&](float other) {
        const float gap = std::abs(other - d);
        return std::min(gap, walk.length - gap) < kPersonRoom;
      });
      if (free) at = d;
    }
    if (!at) {
      ++unwalked;
      continue;
    }
    taken[w].push_back(*at);
    handler.civilians.emplace_back(
        Walker(person, people, *walk.way, *walk.back, At(walk.loop, *at), s));
  }
  if (unwalked > 0)
    engine::Log::Warning("traffic: " + std::to_string(unwalked) + " of " +
                         std::to_string(s.pedestrians) + " people found no room on the sidewalks");
  return {&root, &cars, &people};
}

}  // namespace game
