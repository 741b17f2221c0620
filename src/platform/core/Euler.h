#pragma once
// The engine's Euler convention on its own (yaw about Y, then pitch about X, then roll about Z,
// in degrees), so readers of content that only turn angles into rotations need not link the
// scene graph that Transform belongs to.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerRotation(const glm::vec3& degrees);

}  // namespace engine
