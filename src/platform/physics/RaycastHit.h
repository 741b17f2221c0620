#pragma once
// What a ray, line or shape cast reports about the first (or each) collider it met. The pointers
// are valid for the frame they were returned in; keep a Ref to hold on to them.
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
  glm::vec3 point{0.f};   // where the cast touched the collider, world space
  glm::vec3 normal{0.f};  // surface normal there, pointing back towards the caster
  float distance = 0.f;   // along the cast direction from its origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, nullptr when static
  SceneObject* object = nullptr;   // the collider's own scene object
};

}  // namespace engine
