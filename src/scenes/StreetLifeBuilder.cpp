// Traffic and pedestrians around the level being played. Everything is laid out around one
// block centre and then moved, with its paths, to the block of the current level's action by a
// StartingPositionChanger, so the streets the player fights in are the busy ones.
#include "scenes/StreetLifeBuilder.h"

#include <algorithm>
#include <cmath>

#include "missions/Pedestrian.h"
#include "missions/StartingPositionChanger.h"
#include "missions/TrafficController.h"
#include "missions/TrafficHandler.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/PathManager.h"
#include "platform/spline/SplineMove.h"
#include "scenes/ModelBuilders.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// A closed loop around a rectangle of blocks (block indices from the centre block), at `inset`
// from the street's centre line towards the blocks, with the blocks on the right of whoever
// goes round it in path order (right-hand traffic): north on the west side, and so on.
std::vector<glm::vec3> Loop(const CityGrid& g, glm::ivec2 lo, glm::ivec2 hi, float inset, float y,
                            bool clockwise, float step) {
  const float half = g.pitch * 0.5f;
  const float x0 = lo.x * g.pitch - half + inset, x1 = hi.x * g.pitch + half - inset;
  const float z0 = lo.y * g.pitch - half + inset, z1 = hi.y * g.pitch + half - inset;
  std::vector<glm::vec3> corners = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
  if (!clockwise) std::reverse(corners.begin(), corners.end());
  // Corners cut a little so turns read as turns, and long sides split so that waypoints (where
  // movers can start) lie evenly along the loop.
  constexpr float kCut = 3.f;
  std::vector<glm::vec3> points;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
    const glm::vec3 dir = glm::normalize(b - a);
    const float length = glm::distance(a, b);
    const glm::vec3 from = a + dir * kCut, to = b - dir * kCut;
    const int pieces = std::max(1, static_cast<int>(std::round((length - 2 * kCut) / step)));
    for (int k = 0; k < pieces; ++k)
      points.push_back(from + (to - from) * (static_cast<float>(k) / pieces));
    points.push_back(to);
  }
  return points;
}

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

// The traffic's vehicles from the model kit, with the box each fills (width, height, length).
struct VehicleKind {
  const char* model;
  glm::vec3 size;
  std::vector<const char*> variants;
};
const VehicleKind kCar{"car", {2.f, 1.6f, 4.4f}, {"", "blue", "white", "black", "yellow", "green"}};
const VehicleKind kVan{"van", {2.6f, 2.4f, 5.f}, {"blue", "brown", "red"}};
const VehicleKind kTruck{"truck", {3.1f, 3.4f, 10.5f}, {"red", "green", "orange"}};

const VehicleKind& KindOf(int index) {
  if (index % 9 == 4) return kTruck;
  if (index % 5 == 2) return kVan;
  return kCar;
}

SceneObject& Car(int index, SceneObject& parent, engine::PathManager& path, int startWaypoint,
                 float speed) {
  const VehicleKind& kind = KindOf(index);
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
  move.startWaypoint = startWaypoint;
  // The model's wheels roll with the distance driven; this clip is what the halt stops and
  // starts, as the traffic rules expect of a car's wheels.
  auto& spin = car.Add<engine::Animation>();
  spin.AddClip("spin", 0.4f, true);
  spin.playAutomatically = true;

  // What stands in this volume in front of the bonnet stops the car.
  SceneObject& sensor = Scene::Create("FrontSensor", &car);
  sensor.SetLayer(engine::Layers::kVehicle);
  auto& volume = sensor.Add<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetCenter({0.f, 1.2f, kind.size.z * 0.5f + 2.8f});
  volume.SetSize({2.6f, 2.4f, 5.5f});
  auto& controller = sensor.Add<TrafficController>();
  controller.car = move;
  controller.wheelAnims.emplace_back(spin);
  return car;
}

SceneObject& Walker(int index, SceneObject& parent, engine::PathManager& way,
                    engine::PathManager& back, int startWaypoint, const CityTraffic& s) {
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
  move.startWaypoint = startWaypoint;
  auto& p = person.Add<Pedestrian>();
  p.walker = move;
  p.way = way;
  p.wayBack = back;
  p.walkSpeed = s.walkSpeed;
  p.fleeSpeed = s.fleeSpeed;
  return person;
}

// The spot of each level: the block centre nearest its action area, kept one block in from the
// city's edge so the streets around it all exist.
SceneObject& LevelSpots(SceneObject& env, const CityLayout& city) {
  SceneObject& levels = Scene::Create("LevelSpots", &env);
  const CityGrid& g = city.grid;
  const int reach = std::max(0, g.half - 1);
  for (int level = 0; level < kStreetLifeLevels; ++level) {
    SceneObject& entry = Scene::Create("Level" + std::to_string(level), &levels);
    SceneObject& spot = Scene::Create("Spot", &entry);
    auto it = city.anchors.find("action" + std::to_string(level));
    glm::vec3 at = it != city.anchors.end() ? it->second.pos : glm::vec3(0.f);
    const int i = std::clamp(static_cast<int>(std::round(at.x / g.pitch)), -reach, reach);
    const int j = std::clamp(static_cast<int>(std::round(at.z / g.pitch)), -reach, reach);
    spot.transform().SetPosition(glm::vec3(i * g.pitch, 0.f, j * g.pitch));
  }
  return levels;
}

}  // namespace

SceneObject& BuildStreetLife(SceneObject& env, const CityLayout& city, const CityTraffic& s) {
  SceneObject& spots = LevelSpots(env, city);
  SceneObject& root = Scene::Create("Traffic", &env);
  // First on the root, so it has moved everything before the first car reads its path.
  root.Add<StartingPositionChanger>().Levels = spots;
  auto& handler = root.Add<TrafficHandler>();
  const CityGrid& g = city.grid;
  const float halfRoad = g.road * 0.5f;
  const float kerbLane = halfRoad - g.laneOffset, fastLane = g.laneOffset;

  // Cars. The first two circle the level's own block: levels 0 and 9 keep only those.
  struct Route {
    glm::ivec2 lo, hi;
    bool fast;
  };
  static const Route kRoutes[] = {
      {{0, 0}, {0, 0}, false},   {{-1, -1}, {0, 0}, true},  {{1, 1}, {1, 1}, false},
      {{1, -1}, {2, 0}, true},   {{-1, 1}, {-1, 1}, false}, {{-1, 1}, {0, 2}, true},
      {{1, 0}, {1, 0}, false},   {{1, 1}, {2, 2}, true},    {{-1, 0}, {-1, 0}, false},
      {{0, 1}, {0, 1}, false},   {{0, -1}, {0, -1}, false}, {{-1, -1}, {-1, -1}, false},
      {{1, -1}, {1, -1}, false},
  };
  std::vector<engine::PathManager*> routes;
  int routeIndex = 0;
  for (const Route& r : kRoutes)
    routes.push_back(
        &Path("CarPath" + std::to_string(routeIndex++), root,
              Loop(g, r.lo, r.hi, halfRoad - (r.fast ? fastLane : kerbLane), 0.f, true, 12.f)));
  // Deal the cars out round-robin, so each loop gets its share spread along it.
  const int routeCount = static_cast<int>(routes.size());
  for (int car = 0; car < s.cars; ++car) {
    const int r = car % routeCount, nth = car / routeCount;
    const int perRoute = (s.cars + routeCount - 1 - r) / routeCount;
    const int n = static_cast<int>(routes[r]->count());
    const int start = perRoute > 0 ? (nth * n) / perRoute : 0;
    handler.trafficCars.emplace_back(Car(car, root, *routes[r], start, s.carSpeed));
  }

  // Pedestrians: both ways round the sidewalks of the nine blocks around the spot.
  struct Walk {
    engine::PathManager* way;
    engine::PathManager* back;
  };
  std::vector<Walk> walks;
  const float sidewalkMid = halfRoad + g.sidewalk * 0.5f;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const std::string n = std::to_string(i) + "_" + std::to_string(j);
      // Each way keeps to its own half of the sidewalk, so nobody walks into anybody.
      const auto cwPoints = Loop(g, {i, j}, {i, j}, sidewalkMid + 0.5f, 0.12f, true, 8.f);
      const auto ccwPoints = Loop(g, {i, j}, {i, j}, sidewalkMid - 0.5f, 0.12f, false, 8.f);
      auto& cw = Path("WalkPath" + n + "_cw", root, cwPoints);
      auto& ccw = Path("WalkPath" + n + "_ccw", root, ccwPoints);
      // The way back is the same points in reverse order: a person turning round keeps to
      // their half of the sidewalk and picks up where they were.
      auto& cwBack = Path("WalkPath" + n + "_cw_back", root, Reversed(cwPoints));
      auto& ccwBack = Path("WalkPath" + n + "_ccw_back", root, Reversed(ccwPoints));
      walks.push_back({&cw, &cwBack});
      walks.push_back({&ccw, &ccwBack});
    }
  const int walkCount = static_cast<int>(walks.size());
  for (int person = 0; person < s.pedestrians; ++person) {
    const Walk& w = walks[static_cast<std::size_t>(person % walkCount)];
    const int nth = person / walkCount;
    const int perWalk = (s.pedestrians + walkCount - 1 - person % walkCount) / walkCount;
    const int n = static_cast<int>(w.way->count());
    // Spread along the loop, with a little offset so the two directions do not start abreast.
    const int start = (perWalk > 0 ? (nth * n) / perWalk : 0) + (person % 2) * 2;
    handler.civilians.emplace_back(Walker(person, root, *w.way, *w.back, start % n, s));
  }
  return root;
}

}  // namespace game
