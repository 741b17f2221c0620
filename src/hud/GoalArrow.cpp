/*
 * On each late update this picks one map icon as the goal, projects it through the current camera
 * and, if it falls outside the view, pins an arrow sprite to an inset border of the canvas in its
 * direction. Goal() chooses the icon; LateUpdate() hides or places the arrow. No choice is kept
 * between frames, so the arrow follows goals that move or vanish.
 */
#include "hud/GoalArrow.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "hud/GuideArrows.h"
#include "hud/MapIcon.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

int Priority(MapIcon::Kind kind) {
  switch (kind) {
    case MapIcon::Kind::Destination:
      return 0;
    case MapIcon::Kind::PickUp:
      return 1;
    case MapIcon::Kind::Drop:
      return 2;
    case MapIcon::Kind::Enemy:
      return 3;
  }
  return 4;
}

}  // namespace

const MapIcon* GoalArrow::Goal() const {
  const engine::Transform* r = MapIcon::Hero(robot.get(), fighter.get());
  const glm::vec3 from = r ? r->position() : glm::vec3(0.f);
  const MapIcon* best = nullptr;
  float bestDistance = 0.f;
  for (const MapIcon* icon : MapIcon::Live()) {
    if (!icon->shown()) continue;
    const float d = glm::distance(icon->transform().position(), from);
    // A better kind wins at any distance; distance only breaks ties within a kind, so a
    // Destination 500 units away beats an Enemy at 5.
    if (!best || Priority(icon->kind) < Priority(best->kind) ||
        (icon->kind == best->kind && d < bestDistance)) {
      best = icon;
      bestDistance = d;
    }
  }
  return best;
}

void GoalArrow::OnDisable() {
  if (engine::Image* image = arrow.get()) image->SetEnabled(false);
}

void GoalArrow::LateUpdate() {
  engine::Image& image = *arrow;
  const MapIcon* goal = Goal();
  const engine::Camera* camera = engine::Camera::Current();
  auto* canvas = image.Get<engine::RectTransform>()->canvas();
  if (!goal || !camera || !canvas) {
    image.SetEnabled(false);
    return;
  }
  const glm::vec2 size = canvas->size();
  const glm::vec3 vp = camera->WorldToViewportPoint(
      goal->transform().position() + glm::vec3(0.f, 1.f, 0.f), size.x / std::max(size.y, 1.f));
  const bool inView = vp.z > 0.f && vp.x > 0.04f && vp.x < 0.96f && vp.y > 0.04f && vp.y < 0.96f;
  if (inView) {
    image.SetEnabled(false);
    return;
  }
  glm::vec2 d = (glm::vec2(vp.x, vp.y) - 0.5f) * size;  // canvas units from the middle
  if (vp.z <= 0.f) {
    // Behind the camera the projection is mirrored: point down ("turn round"), leaning to the
    // side the goal is on.
    const engine::Transform& eye = camera->transform();
    const glm::vec3 rel = goal->transform().position() - eye.position();
    const float side = glm::dot(rel, eye.right()) / std::max(glm::length(rel), 1e-5f);
    d = glm::vec2(side * size.x * 0.5f, -size.y * 0.5f);
  }
  const glm::vec2 half = size * 0.5f - glm::vec2(margin);
  // Scales d until its first axis meets the inset border. With half (890, 470) and d (1200, 300)
  // the factors are 0.74 and 1.57; the smaller puts the arrow at about (890, 222).
  const float scale = std::min(std::abs(d.x) > 1e-5f ? half.x / std::abs(d.x) : 1e9f,
                               std::abs(d.y) > 1e-5f ? half.y / std::abs(d.y) : 1e9f);
  auto* rt = image.Get<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = d * scale;
  // With x passed first, 0 is straight up and angles grow clockwise, as Sprite() expects: (1, 0)
  // gives 90.
  image.sprite = GuideArrows::Sprite(glm::degrees(std::atan2(d.x, d.y)));
  image.color = goal->colour();
  image.SetEnabled(true);
}

}  // namespace game
