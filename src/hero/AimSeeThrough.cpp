/*
 * Each LateUpdate decides whether the robot hides the crosshair and moves a fade towards that
 * answer. GunOut gates the test, the gun's aim point is projected to the viewport, and BodyCovers
 * compares it with the joints of the renderers gathered in Start. Apply then hands the point,
 * radius and fade to each of those renderers, even when nothing is covered, so the thinning can
 * also fade away.
 */
#include "hero/AimSeeThrough.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/core/RenderPoses.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {

// The screen's width over its height, as the renderer and the crosshair's canvas see it.
float ScreenAspect() {
  const engine::EventSystem& es = engine::EventSystem::Get();
  const glm::vec2 size = es.hasScreenSize() ? es.screenSize() : glm::vec2(1280.f, 720.f);
  return size.y > 0.f ? size.x / size.y : 16.f / 9.f;
}

}  // namespace

void AimSeeThrough::Start() {
  for (engine::ModelRenderer* r : gameObject().GetAllInChildren<engine::ModelRenderer>(true))
    parts_.emplace_back(r);
}

bool AimSeeThrough::GunOut() const {
  const MiniGun_FireScript_Handler* g = gun.get();
  if (!g || !g->gameObject().activeInHierarchy()) return false;
  const engine::SceneObject* control = weaponControl.get();
  return !control || control->activeInHierarchy();
}

// Works in shares of the screen's height. With a 60 degree view perUnit is about 0.87, so a joint
// 5 units away adds 0.45 * 0.87 / 5, about 0.08, to the radius of 0.16.
bool AimSeeThrough::BodyCovers(const engine::Camera& camera, float aspect) const {
  // Viewport height per world unit at unit distance.
  const float perUnit =
      0.5f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.f, 179.f)) * 0.5f);
  for (const auto& part : parts_) {
    const engine::ModelRenderer* r = part.get();
    if (!r || !r->visible()) continue;
    for (const auto& joint : r->joints) {
      const engine::Transform* t = joint.get();
      if (!t) continue;
      const glm::vec3 v = camera.WorldToViewportPoint(engine::RenderPoses::Position(*t), aspect);
      // Skips joints behind or too close to the camera before v.z is used as a divisor.
      if (v.z <= camera.nearClipPlane) continue;
      const float reach = radius + partRadius * perUnit / v.z;
      // Viewport x runs 0..1 over the width, so it is scaled by the aspect to make the disc round
      // on screen.
      const glm::vec2 d((v.x - point.x) * aspect, v.y - point.y);
      if (glm::length(d) < reach) return true;
    }
  }
  return false;
}

void AimSeeThrough::LateUpdate() {
  covers = false;
  const engine::Camera* camera = view.get();
  if (GunOut() && camera && engine::Camera::Current() == camera) {
    const float aspect = ScreenAspect();
    const glm::vec3 v = camera->WorldToViewportPoint(gun->aimPoint, aspect);
    // An aim point behind the camera has no crosshair to keep clear.
    if (v.z > 0.f) {
      point = glm::vec2(v);
      covers = BodyCovers(*camera, aspect);
    }
  }
  // Unscaled time keeps the fade running when game time is slowed or stopped. At 8 fades a second
  // a full change takes 0.125 seconds, around the last known point once the gun is away.
  const float step = fadeRate * engine::Time::unscaledDeltaTime();
  amount = std::clamp(amount + (covers ? step : -step), 0.f, 1.f);
  Apply();
}

void AimSeeThrough::Apply() {
  engine::ScreenFade fade;
  fade.point = point;
  fade.radius = radius;
  fade.amount = amount;
  for (const auto& part : parts_)
    if (engine::ModelRenderer* r = part.get()) r->fadeAround = fade;
}

}  // namespace game
