#pragma once
// A street lamp of the city with open ground on one side of it: nothing solid from two and a
// half units before it to four and a half beyond, across three units, at the robot's and the
// camera's heights, and room to step six units aside. Lamps have no collider of their own.
#include <glm/vec3.hpp>
#include <optional>

#include "platform/physics/Physics.h"
#include "scenes/CityContent.h"

namespace scenetest {

struct LampSpot {
  glm::vec3 lamp;  // the post's foot
  glm::vec3 dir;   // from the lamp towards where the robot stands
};

inline std::optional<LampSpot> FindLampWithRoom(const game::CityLayout& city,
                                                engine::LayerMask solids) {
  auto clear = [&](const glm::vec3& a, const glm::vec3& b) {
    return !engine::Physics::Linecast(a, b, solids).has_value();
  };
  for (const game::CityBox& b : city.decor) {
    if (b.material != "lamp" || b.mesh != "cylinder") continue;
    const glm::vec3 foot(b.center.x, 0.f, b.center.z);
    for (const glm::vec3 dir :
         {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
      const glm::vec3 side(dir.z, 0.f, -dir.x);
      bool open = true;
      for (float h : {0.6f, 1.6f, 2.6f})
        for (float s : {-1.5f, 0.f, 1.5f})
          open = open && clear(foot - dir * 2.5f + side * s + glm::vec3(0, h, 0),
                               foot + dir * 4.5f + side * s + glm::vec3(0, h, 0));
      open = open && clear(foot + dir * 3.f + glm::vec3(0, 1, 0),
                           foot + dir * 3.f + side * 6.f + glm::vec3(0, 1, 0));
      if (open) return LampSpot{foot, dir};
    }
  }
  return std::nullopt;
}

}  // namespace scenetest
