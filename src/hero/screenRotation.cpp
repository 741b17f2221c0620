/*
 * Sums drag input into angleH and sets the rotation outright from it, discarding any pitch or
 * roll.
 */
#include "hero/screenRotation.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/input/Input.h"

namespace game {

void screenRotation::Start() {
  cam = &transform();
  relCameraPos = transform().position() - player->position();
  relCameraPosMag = glm::length(relCameraPos) - 0.5f;
}

void screenRotation::LateUpdate() {
  horizontalMovementValue = std::clamp(engine::Input::GetAxis("Horizontal_Touch"), -1.f, 1.f);
  // A full drag at speed 40 for half a second adds 20 degrees.
  angleH += horizontalMovementValue * horizontalAimingSpeed * engine::Time::deltaTime();
  transform().SetRotation(engine::Transform::FromEuler(glm::vec3(0.f, -angleH, 0.f)));
}

}  // namespace game
