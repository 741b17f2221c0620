#pragma once
// Keeps the robot in the city. Past `turnBack` from the centre (on either axis) it shows the
// HUD's "turn back" cue and, in flight, steers the robot home, harder the further out it is;
// the city's unseen wall at `wall` stops it for good. A robot that ends up below the ground,
// for whatever reason, is put back on the last ground it stood on safely.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace game {

class EdgeGuard : public engine::Component {
 public:
  static constexpr float kHomeSpeed = 9.f;  // inward speed at the wall, units per second

  float turnBack = 0.f;     // 0: the city has no edge; only falls are caught
  float wall = 0.f;         // where the unseen wall stands
  float fallBelow = -4.f;   // a robot lower than this has fallen through the world
  engine::Ref<engine::SceneObject> cue{"cue"};  // the HUD's "turn back" message; may be unset

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  bool outside() const { return outside_; }
  const glm::vec3& lastSafe() const { return lastSafe_; }

 private:
  void ShowCue(bool on);
  void SteerHome(const glm::vec3& at);

  glm::vec3 lastSafe_{0.f};
  bool outside_ = false;
};

}  // namespace game
