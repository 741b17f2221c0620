#pragma once
// Shows where a hit on the robot came from: a red chevron at the edge of the screen, on the
// side of the shooter as the camera looks (ahead at the top, behind at the bottom), fading in
// about a second. Each edge has its own chevron, so shooters on two sides show at once.
#include <array>

#include "platform/core/Core.h"

namespace game {

class DamageDirectionCue : public engine::Component {
 public:
  static constexpr float kSeconds = 1.1f;
  static constexpr float kEdgeMargin = 90.f;  // canvas units in from the screen's edge
  static constexpr float kTopMargin = 170.f;
  enum Edge { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

  engine::Ref<engine::Transform> robot{"robot"};
  // One chevron per edge, in Edge order, each inactive until a hit comes from its side.
  std::array<engine::Ref<engine::SceneObject>, 4> arrows{
      engine::Ref<engine::SceneObject>{"arrows[top]"},
      engine::Ref<engine::SceneObject>{"arrows[right]"},
      engine::Ref<engine::SceneObject>{"arrows[bottom]"},
      engine::Ref<engine::SceneObject>{"arrows[left]"}};

  // Degrees from straight ahead of the view to the shooter, positive to the right.
  static float BearingTo(const glm::vec3& from, const glm::vec3& target,
                         const glm::vec3& viewForward);
  static Edge EdgeOf(float bearing);

  float lastBearing() const { return lastBearing_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Hit(float damage);

  std::array<float, 4> left_{};
  float lastBearing_ = 0.f;
};

}  // namespace game
