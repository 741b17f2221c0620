#pragma once
// An arrow at the screen's edge pointing the way to the current goal while the goal is off
// screen (or behind the camera): the destination, else the pick-up point, else a drop point,
// else the nearest enemy. Hidden while the goal is in view.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace game {

class MapIcon;

class GoalArrow : public engine::Component {
 public:
  engine::Ref<engine::Transform> robot{"robot"};
  engine::Ref<engine::Transform> fighter{"fighter"};  // measured from while it is active
  engine::Ref<engine::Image> arrow{"arrow"};
  float margin = 70.f;  // canvas units from the screen's edge

  // The icon the arrow leads to now, or null.
  const MapIcon* Goal() const;
  void LateUpdate() override;
  // The arrow goes with the component: a hidden HUD shows no arrow.
  void OnDisable() override;
};

}  // namespace game
