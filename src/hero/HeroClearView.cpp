/*
 * Each frame eases a fade amount up while the camera follows and down in first person, then writes
 * it to the camera with the cone around the robot's drawn position.
 */
#include "hero/HeroClearView.h"

#include <algorithm>

#include "hero/HeroCamera.h"
#include "platform/core/RenderPoses.h"
#include "platform/render/Camera.h"

namespace game {

void HeroClearView::LateUpdate() {
  engine::Camera& camera = *view;
  const bool follows = heroCamera->camState != HeroCamera::CameraState::FirstPerson;
  const float step = fadeRate * engine::Time::unscaledDeltaTime();
  // At the default rate of 8 a full fade takes 0.125 s, and unscaled time keeps it independent of
  // the game's time scale.
  amount = std::clamp(amount + (follows ? step : -step), 0.f, 1.f);
  // Where the robot is drawn, as the follow camera frames it.
  camera.clearView.target =
      engine::RenderPoses::Position(transform()) + glm::vec3(0.f, centreHeight, 0.f);
  camera.clearView.radius = radius;
  camera.clearView.stopShort = stopShort;
  camera.clearView.amount = amount;
}

}  // namespace game
