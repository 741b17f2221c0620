#pragma once
// How a surface looks: a colour tinting an optional main texture. Renderers hold materials by
// shared pointer, so changing one (a new skin on the robot's material) changes every renderer
// that uses it at once.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material", glm::vec4 color = glm::vec4(1.f))
      : name(std::move(name)), color(color) {}
  static std::shared_ptr<Material> Create(std::string name, glm::vec4 color = glm::vec4(1.f),
                                          std::shared_ptr<Texture> texture = nullptr) {
    auto m = std::make_shared<Material>(std::move(name), color);
    m->mainTexture = std::move(texture);
    return m;
  }

  std::string name;
  glm::vec4 color;
  std::shared_ptr<Texture> mainTexture;
  // Repeats of the texture across the mesh's 0..1 texture coordinates (ground, facades).
  glm::vec2 textureScale{1.f, 1.f};
  // Light of its own, added over the lit colour: the emission map's colour (same texture
  // coordinates as the main texture) times emissionColor. The lit windows of a facade at dusk.
  std::shared_ptr<Texture> emissionMap;
  glm::vec3 emissionColor{0.f};
  // Ignores the light (markers, glowing parts); fog still applies.
  bool unlit = false;
  // Drawn after the opaque objects with alpha blending.
  bool transparent = false;

  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture = std::move(texture); }
};

}  // namespace engine
