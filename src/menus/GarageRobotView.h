#pragma once
// The garage shows each robot as its 3D model: the robots stand on a turntable of a small stage
// far from the city, whose camera draws into the texture the robot's picture shows. While a
// robot's picture is on screen this turns the stage and that robot on and frames the robot in
// the stage camera; once the picture goes, the stage goes too, so it costs nothing elsewhere.
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Camera;
}

namespace game {

class GarageRobotView : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> stage{"stage"};
  engine::Ref<engine::SceneObject> turntable{"turntable"};
  engine::Ref<engine::SceneObject> robot{"robot"};
  engine::Ref<engine::Camera> stageCamera{"stageCamera"};
  // When set (one per robot), the robot shown is the one the player selected last, picked
  // afresh at each showing.
  std::vector<engine::Ref<engine::SceneObject>> savedChoice;

  // The robot turns to face the camera this far round when shown, a three-quarter view.
  static constexpr float kStartYaw = 200.f;
  // Of the distance at which the robot's bounding sphere would just fit the view.
  static constexpr float kCloseness = 0.72f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
