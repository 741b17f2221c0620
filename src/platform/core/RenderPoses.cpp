/*
 * Applies the source's correction to a transform's stepped pose, or returns that pose unchanged
 * when none applies.
 */
#include "platform/core/RenderPoses.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
bool CorrectionOf(const Transform& t, glm::mat4& out) {
  const RenderPoseSource* s = RenderPoses::source();
  if (!s || !s->anyInterpolated()) return false;
  // Starts at the object itself and climbs, so the nearest interpolated body wins.
  for (const SceneObject* o = &t.gameObject(); o; o = o->parent())
    if (s->Correction(*o, out)) return true;
  return false;
}
}  // namespace

glm::mat4 RenderPoses::Model(const Transform& t) {
  glm::mat4 c;
  // The correction multiplies from the left because it acts on world-space poses.
  return CorrectionOf(t, c) ? c * t.localToWorld() : t.localToWorld();
}

glm::vec3 RenderPoses::Position(const Transform& t) {
  glm::mat4 c;
  return CorrectionOf(t, c) ? glm::vec3(c * glm::vec4(t.position(), 1.f)) : t.position();
}

}  // namespace engine
