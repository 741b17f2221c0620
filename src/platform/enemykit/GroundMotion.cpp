/*
 * Reduces directions to a yaw about the vertical axis, turns characters by limited steps and moves
 * them by body velocity or by position.
 */
#include "platform/enemykit/GroundMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-5f;
}

float GroundMotion::YawOf(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

float GroundMotion::DeltaYaw(float fromDegrees, float toDegrees) {
  // From 170 to -170 the raw difference is -340; adding 360 gives 20, the short way across the
  // seam.
  float d = std::fmod(toDegrees - fromDegrees, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

float GroundMotion::TurnTowards(Transform& t, const glm::vec3& direction, float maxDegrees) {
  const glm::vec3 flat = Flat(direction);
  // A direction that is almost vertical has no usable yaw, so the character counts as already
  // facing it.
  if (glm::dot(flat, flat) < kEpsilon) return 0.f;
  const float current = YawOf(t.forward());
  const float delta = DeltaYaw(current, YawOf(flat));
  // With 90 degrees to go and a limit of 4, it turns 4 and reports 86 left.
  const float step = std::clamp(delta, -std::max(maxDegrees, 0.f), std::max(maxDegrees, 0.f));
  t.SetRotation(glm::angleAxis(glm::radians(current + step), glm::vec3(0.f, 1.f, 0.f)));
  return std::fabs(delta - step);
}

void GroundMotion::Walk(Component& character, const glm::vec3& groundVelocity, float dt) {
  const glm::vec3 v = Flat(groundVelocity);
  if (auto* body = character.Get<Rigidbody>(); body && !body->isKinematic()) {
    const glm::vec3 current = body->velocity();
    body->SetVelocity({v.x, current.y, v.z});
    return;
  }
  // Comes after the body branch, so a zero velocity still stops a dynamic body.
  if (glm::dot(v, v) < kEpsilon * kEpsilon || dt <= 0.f) return;
  Transform& t = character.transform();
  t.SetPosition(t.position() + v * dt);
}

}  // namespace engine
