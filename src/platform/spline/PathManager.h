#pragma once
// A waypoint path: the child objects of this object, in child order, are the waypoints. Cars,
// bombers and pedestrians follow one with a SplineMove.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class SceneObject;

class PathManager : public Component {
 public:
  // World positions of the waypoints, read fresh each call (a moving path carries its points).
  std::vector<glm::vec3> Waypoints() const;
  std::size_t count() const;
  // Adds a waypoint child at a world position (scene builders).
  SceneObject& AddWaypoint(const glm::vec3& worldPosition);
  // Sum of the straight segments.
  float Length() const;
};

}  // namespace engine
