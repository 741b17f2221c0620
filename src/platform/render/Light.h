#pragma once
// The scene's directional light (the sun): it shines along its object's forward axis. Only the
// first enabled light counts; without one the renderer uses a default sun.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

namespace engine {

class Light : public Live<Light> {
 public:
  glm::vec3 color{1.f, 0.96f, 0.9f};
  float intensity = 1.f;
};

}  // namespace engine
