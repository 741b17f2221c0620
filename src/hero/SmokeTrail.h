#pragma once
// A rocket's smoke: thick grey puffs and a widening ribbon laid behind its tail. They are drawn
// from an object of their own that follows the rocket, so the smoke stays in the air and fades
// out when the rocket blows up or is removed, instead of vanishing with it.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace game {

class SmokeTrail : public engine::Component {
 public:
  static constexpr const char* kSmokeName = "RocketSmokeTrail";

  // Where the smoke leaves the rocket, in the rocket's own frame.
  glm::vec3 tail{0.f, 0.f, -0.6f};
  // The rocket's body: once it is hidden (the missile blew up) no more smoke is laid.
  engine::Ref<engine::MeshRenderer> body{"body"};

  engine::SceneObject* smoke() const { return smoke_.get(); }

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Follow();
  void Release();

  engine::Ref<engine::SceneObject> smoke_{"smoke"};
  engine::Ref<engine::ParticleSystem> puffs_{"puffs"};
  engine::Ref<engine::TrailRenderer> ribbon_{"ribbon"};
  bool released_ = false;
};

}  // namespace game
