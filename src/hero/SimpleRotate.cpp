/*
 * Scales speed by frame time, making the spin independent of frame rate.
 */
#include "hero/SimpleRotate.h"

namespace game {

void SimpleRotate::Update() {
  transform().Rotate(glm::vec3(0.f, static_cast<float>(speed) * engine::Time::deltaTime(), 0.f));
}

}  // namespace game
