#pragma once
// A box collider: `size` along the object's local axes around `center`.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}

  const glm::vec3& size() const { return size_; }
  // Each edge finite and not negative.
  void SetSize(const glm::vec3& size);
};

}  // namespace engine
