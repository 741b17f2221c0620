#pragma once
// Where the sun's shadow map looks: an orthographic box along the sun's direction, square
// around a focus point (the player), so everything near the player can cast and receive.
// The box only ever moves in whole texels of the map: a camera that drifts by less than a
// texel leaves every shadow edge on the same texels, so the edges do not crawl.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct ShadowView {
  glm::mat4 view{1.f};  // world to light space (+Z along the sunlight)
  glm::mat4 viewProj{1.f};
  float texel = 1.f;  // world units per texel of the map
  float range = 1.f;  // world units from the near to the far side of the box
};

// size: the box's width and height in world units; depth: how far in front of and behind the
// focus (along the sunlight) casters and receivers are kept.
ShadowView FitShadowView(const glm::vec3& focus, const glm::vec3& sunDirection, float size,
                         int resolution, float depth);

}  // namespace engine
