/*
 * Each late update turns the look axis into yaw, derives a goal position from yaw and the target,
 * then jumps or eases there before aiming at the target. OnEnable only arms the jump, so the first
 * update that finds a target performs it.
 */
#include "platform/melee/MeleeCamera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/input/Input.h"

namespace engine {

glm::vec3 MeleeCamera::DesiredPosition() const {
  const glm::vec3 feet = target->position();
  const glm::quat swing = glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
  return feet + swing * glm::vec3(0.f, height, -distance);
}

void MeleeCamera::LookAtTarget() {
  transform().LookAt(target->position() + glm::vec3(0.f, lookHeight, 0.f));
}

void MeleeCamera::SnapToTarget() {
  snapPending_ = false;
  transform().SetPosition(DesiredPosition());
  LookAtTarget();
}

void MeleeCamera::OnEnable() { snapPending_ = true; }

void MeleeCamera::LateUpdate() {
  if (!target.get()) {
    // The fighter is destroyed after its death: the camera stays where it is. Say so once.
    if (!warnedNoTarget_)
      Log::Warning("MeleeCamera on '" + gameObject().name() + "' has no target; it stays put");
    warnedNoTarget_ = true;
    return;
  }
  warnedNoTarget_ = false;
  yaw = std::fmod(yaw + Input::GetAxis(lookAxis) * lookSensitivity, 360.f);
  if (snapPending_) {
    SnapToTarget();
    return;
  }
  // Exponential easing keeps the pace independent of frame rate: at sharpness 10, a 0.1 s step
  // covers 1 - e^-1, about 0.63 of the remaining way.
  const float blend = 1.f - std::exp(-followSharpness * Time::deltaTime());
  const glm::vec3 here = transform().position();
  transform().SetPosition(here + (DesiredPosition() - here) * blend);
  LookAtTarget();
}

}  // namespace engine
