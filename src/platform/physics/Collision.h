#pragma once
// What OnCollisionEnter receives: the other side of a new solid contact, seen from the receiver.
// Pointers are valid only during the callback; keep a Ref to hold on to them.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};   // from the other collider towards the receiving one
  float separation = 0.f;  // negative while penetrating
};

struct Collision {
  Collider* collider = nullptr;        // the other collider
  Rigidbody* rigidbody = nullptr;      // the other collider's body, nullptr when it is static
  SceneObject* gameObject = nullptr;   // the other collider's object
  Collider* thisCollider = nullptr;    // the receiving side's collider
  std::vector<ContactPoint> contacts;  // at least one
  glm::vec3 normal{0.f};               // average contact normal, from the other towards this
  // Velocity of the other body minus this one's, taken before the step that made the contact.
  glm::vec3 relativeVelocity{0.f};
};

}  // namespace engine
