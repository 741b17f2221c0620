/*
 * Chooses which enabled camera the screen is seen through and builds the matrices for it. Cameras
 * with a target texture are passed over in both searches.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
std::uint64_t enableCounter = 0;
}

// Counts from 1, and enabling a camera again gives it a new, higher serial, which puts it ahead of
// others of equal depth.
void Camera::OnEnable() { enableSerial_ = ++enableCounter; }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : LiveList<Camera>::All()) {
    if (!c->enabled() || c->targetTexture) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Camera* Camera::Current() {
  Camera* best = nullptr;
  for (Camera* c : LiveList<Camera>::All()) {
    if (!c->enabled() || c->targetTexture) continue;
    if (!best || c->depth > best->depth ||
        (c->depth == best->depth && c->enableSerial_ > best->enableSerial_))
      best = c;
  }
  return best;
}

glm::mat4 Camera::ViewMatrix() const {
  // The view ignores scale: a scaled camera parent must not distort the picture.
  const Transform& t = transform();
  const glm::mat4 world =
      glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float nearPlane = std::max(nearClipPlane, 0.001f);
  // Near and far must differ, since the projection divides by their distance; with both at 0 they
  // become 0.001 and 0.011.
  const float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
  const float fov = std::clamp(fieldOfView, 1.f, 179.f);
  // Left-handed: the camera looks along its +Z, as every object's forward axis does.
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = ProjectionMatrix(aspect) * view;
  // w is 0 for a point level with the camera, where dividing is impossible, so the viewport's
  // centre is returned.
  if (clip.w == 0.f) return {0.5f, 0.5f, view.z};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Behind the camera w is negative and x and y come out mirrored, so check z before using them.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

}  // namespace engine
