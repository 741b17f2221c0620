#pragma once
// Scene-wide look: ambient light, distance fog and the sun used when the scene has no Light.
#include <glm/vec3.hpp>

namespace engine {

struct RenderSettings {
  glm::vec3 ambientColor{0.38f, 0.40f, 0.46f};
  bool fog = true;
  glm::vec3 fogColor{0.62f, 0.72f, 0.82f};
  float fogStart = 60.f;
  float fogEnd = 320.f;
  // Direction the default sun shines along, and its colour.
  glm::vec3 defaultSunDirection{0.35f, -0.8f, 0.45f};
  glm::vec3 defaultSunColor{1.f, 0.96f, 0.9f};
  // The sky gradient drawn behind the scene; with it on, the fog takes the horizon colour.
  bool sky = true;
  glm::vec3 skyZenith{0.25f, 0.47f, 0.82f};
  glm::vec3 skyHorizon{0.7f, 0.8f, 0.9f};
  glm::vec3 skyGround{0.42f, 0.45f, 0.5f};
  glm::vec3 sunGlow{1.f, 0.92f, 0.75f};
  // Multisampled anti-aliasing of the 3D picture, when the GL context offers it (1 = off).
  int msaaSamples = 4;
  // The sun's shadows: a map of shadowMapSize² texels over a square of shadowDistance units
  // around the camera's focus, where the figures (robot, people, cars) cast onto everything.
  bool shadows = true;
  int shadowMapSize = 1024;
  float shadowDistance = 72.f;
  // Multiplies the distances at which detail is left out: the small meshes' cull distance and
  // the models' plainer meshes.
  float detailScale = 1.f;
  // The 3D picture is drawn at this fraction of the window's pixels each way and scaled up;
  // the interface stays sharp at the window's own.
  float renderScale = 1.f;

  glm::vec3 FogColour() const { return sky ? skyHorizon : fogColor; }
};

}  // namespace engine
