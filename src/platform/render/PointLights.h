#pragma once
// The point lights a frame is shaded with: the nearest few to the camera that shine, as
// uniforms of one shader, and the GLSL that adds them to a surface.
#include <array>
#include <glm/vec3.hpp>

namespace engine {

class ShaderProgram;

class PointLights {
 public:
  static constexpr int kMax = 4;

  // Defines vec3 PointLighting(vec3 world, vec3 normal): the light the gathered point lights
  // add to a surface of unit albedo.
  static const char* Glsl();

  // Takes the kMax shining lights nearest to `eye` (lights whose reach does not come near it
  // still count: a blast down the street lights the street).
  void Gather(const glm::vec3& eye);
  void Apply(ShaderProgram& shader) const;
  int count() const { return count_; }

 private:
  int count_ = 0;
  std::array<glm::vec3, kMax> position_{};
  std::array<glm::vec3, kMax> color_{};
  std::array<float, kMax> range_{};
};

}  // namespace engine
