#pragma once
// Walking on the ground for the characters of the two kits (shooter enemies, fighters): turns a
// character about the vertical axis only and moves it across the ground, through its Rigidbody
// when it has a dynamic one (so walls stop it) or by its Transform otherwise.
#include <glm/vec3.hpp>

namespace engine {

class Component;
class Transform;

class GroundMotion {
 public:
  // Yaw in degrees of a direction's ground projection; +Z is 0, +X is 90.
  static float YawOf(const glm::vec3& direction);
  // Shortest signed turn from one yaw to another, in (-180, 180].
  static float DeltaYaw(float fromDegrees, float toDegrees);
  // Turns the transform towards the direction's ground projection by at most maxDegrees, keeping
  // it upright; returns the angle still left to turn (unsigned, degrees).
  static float TurnTowards(Transform& t, const glm::vec3& direction, float maxDegrees);
  // Moves the character's object along the ground at this velocity for this frame. A dynamic
  // body keeps its vertical speed so gravity still acts; a zero velocity stops the walk.
  static void Walk(Component& character, const glm::vec3& groundVelocity, float dt);
  // The ground projection of v (y dropped).
  static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.f, v.z}; }
};

}  // namespace engine
