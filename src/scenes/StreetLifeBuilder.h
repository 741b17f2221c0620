#pragma once
// The streets' life: path-driven cars that halt for the robot and enemies, pedestrians on the
// sidewalks who flee from gunfire, the per-level thinning, all placed around the current
// level's action area.
#include "platform/core/Core.h"
#include "scenes/CityContent.h"

namespace game {

// Levels with a marked spot for the traffic (numbers 0..19).
inline constexpr int kStreetLifeLevels = 20;

// Under env: "LevelSpots" (child N, first child: the spot of level N) and "Traffic" (cars,
// pedestrians, their paths, TrafficHandler, StartingPositionChanger).
engine::SceneObject& BuildStreetLife(engine::SceneObject& env, const CityLayout& city,
                                     const CityTraffic& traffic);

}  // namespace game
