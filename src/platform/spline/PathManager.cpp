/*
 * Reads a path from the live children of its object, with no cached copy, so count and Length both
 * go through Waypoints and see the same points.
 */
#include "platform/spline/PathManager.h"

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

std::vector<glm::vec3> PathManager::Waypoints() const {
  std::vector<glm::vec3> points;
  // An upper bound, since children already marked destroyed are skipped below.
  points.reserve(gameObject().childCount());
  for (const SceneObject* child : gameObject().children())
    if (!child->destroyed()) points.push_back(child->transform().position());
  return points;
}

std::size_t PathManager::count() const { return Waypoints().size(); }

// The number in the name is the child count before adding: the fourth child becomes "Waypoint 3".
SceneObject& PathManager::AddWaypoint(const glm::vec3& worldPosition) {
  SceneObject& point =
      Scene::Create("Waypoint " + std::to_string(gameObject().childCount()), &gameObject());
  point.transform().SetPosition(worldPosition);
  return point;
}

// Fewer than two waypoints give 0. The leg from the last point back to the first is not included.
float PathManager::Length() const {
  const std::vector<glm::vec3> points = Waypoints();
  float length = 0.f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

}  // namespace engine
