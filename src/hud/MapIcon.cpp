/*
 * Icons add themselves to one shared list when enabled and leave it when disabled, so the map can
 * walk the list without searching the scene. Being listed is not enough to be drawn: callers also
 * ask shown().
 */
#include "hud/MapIcon.h"

#include <algorithm>

namespace game {
namespace {
std::vector<MapIcon*>& Icons() {
  static std::vector<MapIcon*> icons;
  return icons;
}
}  // namespace

engine::Transform* MapIcon::Hero(engine::Transform* robot, engine::Transform* fighter) {
  if (fighter && fighter->gameObject().activeInHierarchy()) return fighter;
  return robot;
}

const std::vector<MapIcon*>& MapIcon::Live() { return Icons(); }

void MapIcon::OnEnable() { Icons().push_back(this); }

void MapIcon::OnDisable() {
  auto& icons = Icons();
  // Closes the gap without reordering the remaining icons.
  icons.erase(std::remove(icons.begin(), icons.end(), this), icons.end());
}

bool MapIcon::shown() const { return kind != Kind::Enemy || gameObject().CompareTag("Enemy"); }

glm::vec4 MapIcon::colour() const {
  switch (kind) {
    case Kind::Enemy:
      return {1.f, 0.25f, 0.2f, 1.f};
    case Kind::PickUp:
      return {1.f, 0.85f, 0.2f, 1.f};
    case Kind::Destination:
      return {0.3f, 1.f, 0.45f, 1.f};
    case Kind::Drop:
      return {0.3f, 0.85f, 1.f, 1.f};
  }
  // Reached only by a value outside the enum; it gives white.
  return glm::vec4(1.f);
}

}  // namespace game
