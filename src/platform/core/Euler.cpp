/*
 * Turns degrees into a unit quaternion whose product order makes roll act first on a vector and
 * yaw last.
 */
#include "platform/core/Euler.h"

#include <glm/trigonometric.hpp>

namespace engine {

glm::quat EulerRotation(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

}  // namespace engine
