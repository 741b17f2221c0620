#pragma once
// Keeps the robot in sight behind thin things: the static world between the follow camera and
// the robot is drawn thinned out. The camera's own rule pulls it in front of what its lines
// meet, but lamp posts and trees have no colliders, and a corner can stand beside those lines
// and still cover the robot. Nothing moves; in first person there is nothing to keep clear.
#include "platform/core/Core.h"

namespace engine {
class Camera;
}

namespace game {

class HeroCamera;

class HeroClearView : public engine::Component {
 public:
  engine::Ref<HeroCamera> heroCamera{"heroCamera"};
  engine::Ref<engine::Camera> view{"view"};
  // The middle of the robot above its position, and the cone's radius there: the body's height
  // and a little, while the street at its feet lies outside.
  float centreHeight = 1.1f;
  float radius = 1.f;
  // The cone ends at the robot's near side, so what stands beside or behind it stays whole.
  float stopShort = 0.5f;
  // Full fades a second: switching to first person and back does not pop.
  float fadeRate = 8.f;

  float amount = 0.f;

  void LateUpdate() override;
};

}  // namespace game
