#pragma once
// Moves a cut-scene camera from one framing to another while its opening plays (following a van
// down the street, pulling back as the engines arrive): from `delay` seconds after the camera
// comes on it eases over `seconds` from (fromPos, looking at fromLook) to (toPos, toLook).
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace game {

class CutSceneMove : public engine::Component {
 public:
  glm::vec3 fromPos{0.f}, fromLook{0.f, 0.f, 1.f};
  glm::vec3 toPos{0.f}, toLook{0.f, 0.f, 1.f};
  float delay = 0.f;
  float seconds = 1.f;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Frame(float along);
  float elapsed_ = 0.f;
};

}  // namespace game
