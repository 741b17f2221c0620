#pragma once
// The sky behind the scene: a gradient from the horizon to the zenith seen through the camera,
// a haze below the horizon and a glow around the sun. The fog fades distant objects into the
// horizon colour, so far buildings melt into this sky instead of a flat clear colour.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

class SkyPass {
 public:
  bool Create(bool gles);
  void Release();
  // Fills the pixels the opaque scene left empty: drawn on the far plane with the depth test
  // after it, so covered pixels are never shaded; depth is not written.
  void Draw(const glm::mat4& viewProj, const glm::vec3& cameraPos, const glm::vec3& sunDirection,
            const RenderSettings& settings);

 private:
  ShaderProgram shader_;
  unsigned vao_ = 0;
};

}  // namespace engine
