// Temporary definitions until the real sources land.
#include "platform/core/Core.h"
#include "platform/spline/PathManager.h"
#include "platform/spline/SplineMove.h"

namespace engine {
std::vector<glm::vec3> PathManager::Waypoints() const { return {}; }
// Takes the number straight from the children, as Waypoints here is empty whatever the object
// holds.
std::size_t PathManager::count() const { return gameObject().childCount(); }
// Makes a real child at the given position, so count goes up by one; all waypoints share one name.
SceneObject& PathManager::AddWaypoint(const glm::vec3& p) {
  SceneObject& o = Scene::Create("Waypoint", &gameObject());
  o.transform().SetPosition(p);
  return o;
}
float PathManager::Length() const { return 0.f; }
bool SplineMove::StartMove() { return false; }
void SplineMove::Pause(float) {}
void SplineMove::Resume() {}
void SplineMove::Stop() {}
// Stores the value as given, with no range check; Update here does not read it.
void SplineMove::ChangeSpeed(float s) { speed = s; }
void SplineMove::Start() {}
void SplineMove::Update() {}
void SplineMove::Advance(float) {}
void SplineMove::ReachWaypoint(int) {}
void SplineMove::Face(const glm::vec3&) {}
}  // namespace engine
