#pragma once
// While the gun is out, the robot is drawn thinned out round the crosshair: seen from behind,
// the robot's back covers the point its aim line ends on, and with it the target. The camera
// stays where it is; only the picture of the robot changes (its shadow stays whole).
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Camera;
class ModelRenderer;
}  // namespace engine

namespace game {

class MiniGun_FireScript_Handler;

class AimSeeThrough : public engine::Component {
 public:
  engine::Ref<MiniGun_FireScript_Handler> gun{"gun"};
  engine::Ref<engine::Camera> view{"view"};
  // A control that is up exactly while the weapons may be used (the fire button), as for the
  // crosshair. Unset: the gun counts as out whenever it is shown.
  engine::Ref<engine::SceneObject> weaponControl{"weaponControl"};
  // Disc thinned round the crosshair, as a share of the screen's height: the crosshair and
  // the space round it where a target stands.
  float radius = 0.16f;
  // A joint of the robot counts as a ball of this radius when judging what its body covers.
  float partRadius = 0.45f;
  // How fast the thinning comes and goes, in full fades a second: no popping.
  float fadeRate = 8.f;

  // State of the last frame: whether the body covered the disc, the fade, and the crosshair's
  // viewport point (0..1 from the bottom left).
  bool covers = false;
  float amount = 0.f;
  glm::vec2 point{0.5f};

  void Start() override;
  void LateUpdate() override;

 private:
  bool GunOut() const;
  bool BodyCovers(const engine::Camera& camera, float aspect) const;
  void Apply();
  // The robot's body and weapons, found once: the weapons wait hidden until the level shows them.
  std::vector<engine::Ref<engine::ModelRenderer>> parts_;
};

}  // namespace game
