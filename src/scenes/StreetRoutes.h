#pragma once
// Where the street life drives: the traffic's vehicles and their sizes, the loops of the car
// routes round their blocks, the block each level's traffic gathers round, and whether a
// vehicle on a route keeps over the road. The builder lays the routes out with these and the
// city's reader refuses content whose routes would leave the road on some level.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "scenes/CityContent.h"

namespace game {

// The traffic's vehicles from the model kit, with the box each fills (width, height, length).
struct VehicleKind {
  const char* model;
  glm::vec3 size;
  std::vector<const char*> variants;
};
// The vehicle of the index-th car.
const VehicleKind& TrafficVehicle(int index);
// The widest and the longest any traffic vehicle is (width, height, length).
glm::vec3 LargestTrafficVehicle();

// A closed loop round the rectangle of blocks lo..hi (block indices from the centre block), at
// `inset` from the streets' centre lines towards the blocks, corners cut by `cut`, long sides
// split about every `step` so movers can start evenly along it. Clockwise from above keeps the
// blocks on the right of whoever goes round it in path order (right-hand traffic).
std::vector<glm::vec3> BlockLoop(const CityGrid& g, glm::ivec2 lo, glm::ivec2 hi, float inset,
                                 float y, bool clockwise, float step, float cut);
// A car route's loop round the centre block (the street life's own frame).
std::vector<glm::vec3> CarRouteLoop(const CityGrid& g, const CarRoute& route);

// The block the level's street life is laid round: the block of its action area, kept one in
// from the city's edge so the sidewalks of the blocks round it exist.
glm::ivec2 StreetLifeBlock(const CityLayout& city, int level);

// Over the asphalt of the street grid and over the ground plate.
bool OverRoad(const CityLayout& city, const glm::vec2& point);
// Inside the street grid's outer kerbs and over the ground plate.
bool WithinTheCity(const CityLayout& city, const glm::vec2& point);
// Where the largest vehicle on the route, round the given block, would first leave the road;
// nothing when it keeps over the road all the way round (the route is driven there).
std::optional<glm::vec2> RouteLeavesRoad(const CityLayout& city, const CarRoute& route,
                                         glm::ivec2 block);

}  // namespace game
