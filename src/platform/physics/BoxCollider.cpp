/*
 * Sets a box's size as a whole: one refused edge keeps all three old values.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  if (!AcceptDimension(size.x, "size.x") || !AcceptDimension(size.y, "size.y") ||
      !AcceptDimension(size.z, "size.z"))
    return;
  size_ = size;
  ShapeChanged();
}

}  // namespace engine
