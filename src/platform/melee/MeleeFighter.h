#pragma once
// The player's fighter on fighting levels. It walks where its on-screen stick points, relative
// to the way its camera looks (world axes without a camera), and punches when the punch button
// calls Punch ("Punch" by name for scene bindings). Without a stick, or while the stick rests,
// the "Horizontal"/"Vertical" input axes move it, so a keyboard plays too. While the stick's
// stop-movement flag is set (the pause dialog) the fighter stands still and does not punch.
#include <glm/vec2.hpp>

#include "platform/core/Core.h"
#include "platform/melee/MeleeCharacter.h"

namespace engine {

class Joystick;

class MeleeFighter : public MeleeCharacter {
 public:
  MeleeFighter();

  Ref<Joystick> joystick{"joystick"};
  Ref<Transform> cameraTransform{"cameraTransform"};
  float deadZone = 0.1f;

  // The stick (or axes) this frame; zero while movement is stopped or the fighter is dead.
  glm::vec2 MoveInput() const;
  bool movementStopped() const;
  // The punch button; false when the punch was not thrown.
  bool PunchPressed();

  void Awake() override;
  void Update() override;

 private:
  void PunchButton() { PunchPressed(); }
};

}  // namespace engine
