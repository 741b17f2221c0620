#pragma once
// A short-reaching light at its object's position (a muzzle flash, a blast): it brightens the
// meshes and models within `range`, falling to nothing at the edge, and casts no shadow. The
// renderer lights with the lit one nearest the camera: a software rasteriser pays for every
// light in every fragment, and the gun's flash and a blast rarely need to show at once.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

namespace engine {

class ShaderProgram;

class PointLight : public Live<PointLight> {
 public:
  glm::vec3 color{1.f, 0.8f, 0.5f};
  float intensity = 1.f;  // 0 leaves it dark without taking it off the list
  float range = 6.f;

  // The GLSL every lit fragment shader splices in: PointLighting(world, normal) is the light
  // the point lights add at that spot, before the surface's own colour.
  static const char* Glsl();
  // Sets the splice's uniforms for the lit light nearest `eye`.
  static void Apply(ShaderProgram& shader, const glm::vec3& eye);
};

}  // namespace engine
