#pragma once
// Turns its object about the vertical axis by the accumulated screen-drag angle.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace game {

class screenRotation : public engine::Component {
 public:
  engine::Ref<engine::Transform> player{"player"};
  float horizontalAimingSpeed = 40.f;
  float angleH = 0.f;
  float horizontalMovementValue = 0.f;
  engine::Ref<engine::Transform> cam{"cam"};
  glm::vec3 relCameraPos{0.f};
  float relCameraPosMag = 0.f;
  // Kept for the scene's tuning; they take part in no visible behaviour.
  glm::vec3 pivotOffset{0.f, 1.f, 0.f};
  glm::vec3 camOffset{0.f, 0.7f, -3.f};
  float smooth = 10.f;
  glm::vec3 aimPivotOffset{0.f};
  glm::vec3 aimCamOffset{0.f};
  float verticalAimingSpeed = 40.f;
  float maxVerticalAngle = 30.f;
  float flyMaxVerticalAngle = 60.f;
  float minVerticalAngle = -60.f;
  float mouseSensitivity = 0.3f;
  float sprintFOV = 100.f;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
