#pragma once
// The streets' life: path-driven cars that halt for the robot and enemies, pedestrians on the
// sidewalks who flee from gunfire, the per-level thinning, all placed around the current
// level's action area.
#include "platform/core/Core.h"
#include "scenes/CityContent.h"

namespace game {

// Levels with a marked spot for the traffic (numbers 0..19).
inline constexpr int kStreetLifeLevels = 20;

// Under env: "LevelSpots" (child N, first child: the spot of level N) and "Traffic" (the paths,
// TrafficHandler, StartingPositionChanger, TrafficFlow; the cars under "Cars", the pedestrians
// under "Civilians", so an opening can take either off the streets for a while).
struct StreetLifeParts {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* cars = nullptr;
  engine::SceneObject* people = nullptr;
};
StreetLifeParts BuildStreetLife(engine::SceneObject& env, const CityLayout& city,
                                const CityTraffic& traffic);

}  // namespace game
