/*
 * Turns the stick or the input axes into a camera-relative ground direction for the inherited
 * Walk, and routes the button through PunchPressed, which checks the stop flag before Punch
 * applies its own conditions.
 */
#include "platform/melee/MeleeFighter.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/enemykit/GroundMotion.h"
#include "platform/input/Input.h"
#include "platform/joystick/Joystick.h"

namespace engine {

MeleeFighter::MeleeFighter() { playerSide = true; }

void MeleeFighter::Awake() {
  MeleeCharacter::Awake();
  Expose("Punch", &MeleeFighter::PunchButton);
}

bool MeleeFighter::movementStopped() const {
  if (auto* stick = joystick.get()) return stick->stopMovement;
  return false;
}

glm::vec2 MeleeFighter::MoveInput() const {
  if (isDead() || movementStopped()) return glm::vec2(0.f);
  glm::vec2 v(0.f);
  if (auto* stick = joystick.get()) v = stick->value();
  if (glm::length(v) < deadZone) v = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  if (glm::length(v) < deadZone) return glm::vec2(0.f);
  // Diagonal axes (1, 1) become about (0.71, 0.71); a lighter tilt keeps its length and so walks
  // slower.
  if (glm::length(v) > 1.f) v = glm::normalize(v);
  return v;
}

bool MeleeFighter::PunchPressed() {
  if (movementStopped()) return false;
  return Punch();
}

void MeleeFighter::Update() {
  if (isDead()) return;
  const glm::vec2 input = MoveInput();
  glm::vec3 forward(0.f, 0.f, 1.f);
  if (auto* cam = cameraTransform.get()) {
    const glm::vec3 f = GroundMotion::Flat(cam->forward());
    // A camera looking straight down has no ground direction, so world +Z stays in use.
    if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
  }
  const glm::vec3 right(forward.z, 0.f, -forward.x);
  Walk(forward * input.y + right * input.x, Time::deltaTime());
}

}  // namespace engine
