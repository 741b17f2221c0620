#pragma once
// A light that shines from its object's position in every direction and fades to nothing at
// `range` (a blast's flash, a rocket's exhaust). The renderer adds the few nearest the camera
// to the sun on every lit surface; an effect fades it by lowering `intensity`.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

namespace engine {

class PointLight : public Live<PointLight> {
 public:
  glm::vec3 color{1.f, 0.75f, 0.4f};
  float intensity = 1.f;
  float range = 10.f;

  bool shining() const { return isActiveAndEnabled() && intensity > 0.f && range > 0.f; }
};

}  // namespace engine
