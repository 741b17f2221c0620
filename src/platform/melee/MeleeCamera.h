#pragma once
// The follow camera of the fighting levels: it trails the fighter at `distance` behind and
// `height` above, looking at a point lookHeight above the fighter's feet. The look pad's
// "Horizontal_Touch" axis swings it around the fighter; the fighter's stick moves relative to
// where it looks. It eases towards its place, and jumps there when it is first enabled so that
// switching to it never sweeps across the city.
#include <string>

#include "platform/core/Core.h"

namespace engine {

class MeleeCamera : public Component {
 public:
  Ref<Transform> target{"target"};
  float distance = 5.f;
  float height = 2.5f;
  float lookHeight = 1.3f;
  float yaw = 0.f;              // degrees around the fighter; 0 looks along +Z
  float lookSensitivity = 1.f;  // degrees of swing per unit of the look axis
  std::string lookAxis = "Horizontal_Touch";
  float followSharpness = 10.f;  // per second; higher follows more tightly

  // Puts the camera where it belongs at once.
  void SnapToTarget();
  glm::vec3 DesiredPosition() const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void LookAtTarget();
  bool snapPending_ = true;
  bool warnedNoTarget_ = false;
};

}  // namespace engine
