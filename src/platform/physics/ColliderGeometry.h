#pragma once
// The world-space form of a collider as its Transform stands now: where its centre is, how it is
// turned, and its dimensions with the object's scale applied. Shared by bounds() and the Bullet
// shapes so both always agree.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"

namespace engine {

class ColliderGeometry {
 public:
  explicit ColliderGeometry(const Collider& c);

  Collider::Kind kind;
  glm::vec3 position{0.f};                 // world centre of the shape
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // world orientation of the object
  glm::vec3 halfExtents{0.f};              // box
  float radius = 0.f;                      // sphere, capsule
  float halfSegment = 0.f;                 // capsule: half the distance between cap centres
  int axis = 1;                            // capsule

  Bounds bounds() const;
};

}  // namespace engine
