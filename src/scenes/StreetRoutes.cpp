/*
 * Derives the loops the traffic drives from the city grid and checks that vehicles stay over the
 * asphalt on them. A loop is laid round the centre block, its lanes and corner cuts taken from the
 * road width and the largest vehicle; the check shifts that loop to a level's block and slides the
 * largest vehicle's footprint along it. Nothing is stored between calls.
 */
#include "scenes/StreetRoutes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "missions/Footprint.h"

namespace game {
namespace {

const VehicleKind kCar{"car", {2.f, 1.6f, 4.4f}, {"", "blue", "white", "black", "yellow", "green"}};
const VehicleKind kVan{"van", {2.6f, 2.4f, 5.f}, {"blue", "brown", "red"}};
const VehicleKind kTruck{"truck", {3.1f, 3.4f, 10.5f}, {"red", "green", "orange"}};

// The lane's distance from the streets' centre lines.
float LaneInset(const CityGrid& g, bool outer) { return outer ? 3.f * g.laneOffset : g.laneOffset; }

// Corners are cut so turns read as turns. Cutting brings the path in towards the corner of the
// kerbs, and a wide body turning there reaches past it with its inner side: a lane near the
// kerb cuts its corners less.
float CornerCut(const CityGrid& g, float inset) {
  // A cut of c brings the middle of the turn c/2 nearer the kerb on each axis, and half the body's
  // width across the diagonal adds reach, so c/2 + reach has to stay below toKerb. For the 3.1
  // wide truck reach is about 1.1; a lane 2.5 from the kerb gets 2 * 1.4 - 0.2 = 2.6.
  const float toKerb = g.road * 0.5f - inset;
  const float reach = LargestTrafficVehicle().x * 0.5f * std::sqrt(0.5f);
  return std::clamp(2.f * (toKerb - reach) - 0.2f, 0.5f, 3.f);
}

}  // namespace

const VehicleKind& TrafficVehicle(int index) {
  // The truck test comes first and wins where both patterns match: 22 leaves 4 modulo 9 and 2
  // modulo 5, so it is a truck.
  if (index % 9 == 4) return kTruck;
  if (index % 5 == 2) return kVan;
  return kCar;
}

glm::vec3 LargestTrafficVehicle() { return glm::max(glm::max(kCar.size, kVan.size), kTruck.size); }

std::vector<glm::vec3> BlockLoop(const CityGrid& g, glm::ivec2 lo, glm::ivec2 hi, float inset,
                                 float y, bool clockwise, float step, float cut) {
  const float half = g.pitch * 0.5f;
  // Street centre lines run half a pitch from a block's centre: pitch 40, block 0 and inset 3 put
  // the sides at -17 and 17.
  const float x0 = lo.x * g.pitch - half + inset, x1 = hi.x * g.pitch + half - inset;
  const float z0 = lo.y * g.pitch - half + inset, z1 = hi.y * g.pitch + half - inset;
  std::vector<glm::vec3> corners = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
  if (!clockwise) std::reverse(corners.begin(), corners.end());
  std::vector<glm::vec3> points;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
    const glm::vec3 dir = glm::normalize(b - a);
    const float length = glm::distance(a, b);
    const glm::vec3 from = a + dir * cut, to = b - dir * cut;
    // At least one piece, so the division below holds. A side of 34 cut by 3 at both ends leaves
    // 28, which at step 12 rounds to 2 pieces of 14.
    const int pieces = std::max(1, static_cast<int>(std::round((length - 2 * cut) / step)));
    for (int k = 0; k < pieces; ++k)
      points.push_back(from + (to - from) * (static_cast<float>(k) / pieces));
    // The leg from here to the next side's first point is the cut corner. The loop closes from the
    // last point to the first, which is not repeated.
    points.push_back(to);
  }
  return points;
}

std::vector<glm::vec3> CarRouteLoop(const CityGrid& g, const CarRoute& route) {
  const float inset = LaneInset(g, route.outer);
  return BlockLoop(g, route.from, route.to, inset, 0.f, true, 12.f, CornerCut(g, inset));
}

glm::ivec2 StreetLifeBlock(const CityLayout& city, int level) {
  const CityGrid& g = city.grid;
  // Leaves out the outer ring of blocks; half must be at least 1, or the clamp's bounds would
  // cross.
  const glm::ivec2 range(-g.half + 1, g.half - 1);
  auto it = city.anchors.find("action" + std::to_string(level));
  const glm::vec3 at = it != city.anchors.end() ? it->second.pos : glm::vec3(0.f);
  return {std::clamp(static_cast<int>(std::round(at.x / g.pitch)), range.x, range.y),
          std::clamp(static_cast<int>(std::round(at.z / g.pitch)), range.x, range.y)};
}

bool WithinTheCity(const CityLayout& city, const glm::vec2& p) {
  const CityGrid& g = city.grid;
  const float extent = std::min({(g.half + 0.5f) * g.pitch + g.road * 0.5f,
                                 city.groundSize.x * 0.5f, city.groundSize.y * 0.5f});
  return std::abs(p.x) < extent && std::abs(p.y) < extent;
}

bool OverRoad(const CityLayout& city, const glm::vec2& p) {
  const CityGrid& g = city.grid;
  constexpr float kSlack = 1e-3f;
  if (std::abs(p.x) > city.groundSize.x * 0.5f + kSlack ||
      std::abs(p.y) > city.groundSize.y * 0.5f + kSlack)
    return false;
  const float extent = (g.half + 0.5f) * g.pitch + g.road * 0.5f + kSlack;
  if (std::abs(p.x) > extent || std::abs(p.y) > extent) return false;
  auto fromStreet = [&](float v) {
    // Each pitch-wide cell has its street in the middle: with pitch 40, v = 50 lies in 40..80, so
    // the line is 60 and the distance 10. Rounding down keeps this right for negative v.
    const float line = (std::floor(v / g.pitch) + 0.5f) * g.pitch;
    return std::abs(v - line);
  };
  return fromStreet(p.x) <= g.road * 0.5f + kSlack || fromStreet(p.y) <= g.road * 0.5f + kSlack;
}

std::optional<glm::vec2> RouteLeavesRoad(const CityLayout& city, const CarRoute& route,
                                         glm::ivec2 block) {
  const glm::vec3 offset(block.x * city.grid.pitch, 0.f, block.y * city.grid.pitch);
  const glm::vec3 size = LargestTrafficVehicle();
  const glm::vec2 half(size.x * 0.5f, size.z * 0.5f);
  const std::vector<glm::vec3> loop = CarRouteLoop(city.grid, route);
  // The body as it drives each leg: centred on the path, facing along the leg.
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec3 a = loop[i] + offset, b = loop[(i + 1) % loop.size()] + offset;
    const float length = glm::distance(a, b);
    if (length < 1e-4f) continue;
    // Steps of at most 0.5: a leg of 1.2 is tested at 0, 0.4, 0.8 and 1.2. Both ends count, so at
    // a bend the body is tested facing along either leg.
    const int samples = static_cast<int>(std::ceil(length / 0.5f));
    for (int s = 0; s <= samples; ++s) {
      const glm::vec3 at = a + (b - a) * (static_cast<float>(s) / samples);
      for (const glm::vec2& corner : Footprint::At(at, b - a, half).Corners())
        if (!OverRoad(city, corner)) return corner;
    }
  }
  return std::nullopt;
}

}  // namespace game
