#include "hud/DamageDirectionCue.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/enemykit/NPCAttack.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace game {

void DamageDirectionCue::OnEnable() {
  engine::NPCAttack::ConsumePlayerHealth.Add(this, &DamageDirectionCue::Hit);
}

void DamageDirectionCue::OnDisable() {
  engine::NPCAttack::ConsumePlayerHealth.Remove(this, &DamageDirectionCue::Hit);
  left_.fill(0.f);
  for (auto& a : arrows)
    if (engine::SceneObject* o = a.get()) o->SetActive(false);
}

float DamageDirectionCue::BearingTo(const glm::vec3& from, const glm::vec3& target,
                                    const glm::vec3& viewForward) {
  glm::vec3 f(viewForward.x, 0.f, viewForward.z);
  if (glm::length(f) < 1e-5f) f = glm::vec3(0.f, 0.f, 1.f);  // looking straight down
  f = glm::normalize(f);
  const glm::vec3 right = glm::cross(glm::vec3(0.f, 1.f, 0.f), f);
  const glm::vec3 d = target - from;
  return glm::degrees(std::atan2(glm::dot(d, right), glm::dot(d, f)));
}

DamageDirectionCue::Edge DamageDirectionCue::EdgeOf(float bearing) {
  if (bearing >= -45.f && bearing <= 45.f) return kTop;
  if (bearing > 45.f && bearing < 135.f) return kRight;
  if (bearing < -45.f && bearing > -135.f) return kLeft;
  return kBottom;
}

void DamageDirectionCue::Hit(float) {
  const engine::Transform& r = *robot;
  const engine::Camera* camera = engine::Camera::Current();
  const glm::vec3 view = camera ? camera->transform().forward() : r.forward();
  lastBearing_ = BearingTo(r.position(), engine::NPCAttack::lastHeroHitOrigin, view);
  const Edge edge = EdgeOf(lastBearing_);
  left_[edge] = kSeconds;
  engine::SceneObject& arrow = *arrows[edge];
  arrow.SetActive(true);
  auto* rt = arrow.Get<engine::RectTransform>();
  if (!rt || !rt->canvas()) return;
  // Along its edge the chevron sits where the line from the centre towards the shooter meets
  // it, so a shooter ahead and to the right shows at the top, right of the middle.
  // The room the HUD leaves beside the ads, not the whole window: a chevron under an ad, or
  // pushed past the edge by the room's offset, would say nothing.
  const engine::UiRect room = rt->ParentRect();
  const glm::vec2 size{room.width(), room.height()};
  const float halfX = size.x * 0.5f - kEdgeMargin;
  // The top one sits below the timer bar, clear of the HUD's top row.
  const float top = size.y * 0.5f - kTopMargin, bottom = size.y * 0.5f - kEdgeMargin;
  const float a = glm::radians(lastBearing_);
  const glm::vec2 u(std::sin(a), std::cos(a));
  const float tx = std::abs(u.x) > 1e-4f ? halfX / std::abs(u.x) : 1e9f;
  const float ty = std::abs(u.y) > 1e-4f ? (u.y > 0.f ? top : bottom) / std::abs(u.y) : 1e9f;
  glm::vec2 at = u * std::min(tx, ty);
  // Each chevron keeps to its own edge, anchored to it, so a later change of the interface's
  // scale (each screen caps it for itself) cannot push it off the screen.
  switch (edge) {
    case kTop:
      rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
      rt->anchoredPosition = {at.x, -kTopMargin};
      break;
    case kBottom:
      rt->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
      rt->anchoredPosition = {at.x, kEdgeMargin};
      break;
    case kRight:
      rt->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
      rt->anchoredPosition = {-kEdgeMargin, at.y};
      break;
    default:
      rt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
      rt->anchoredPosition = {kEdgeMargin, at.y};
      break;
  }
}

void DamageDirectionCue::LateUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  for (std::size_t i = 0; i < left_.size(); ++i) {
    if (left_[i] <= 0.f) continue;
    left_[i] -= dt;
    engine::SceneObject& arrow = *arrows[i];
    if (left_[i] <= 0.f) {
      arrow.SetActive(false);
      continue;
    }
    if (auto* g = arrow.Get<engine::Graphic>())
      g->color.a = std::min(1.f, left_[i] / (kSeconds * 0.5f));
  }
}

}  // namespace game
