#pragma once
// The robot's armour flashes hot and throws sparks for a moment each time an enemy round gets
// through (a shot the shield absorbs does not flash). It tints the materials of every mesh
// under the robot and lights the glow of its models, and puts both back afterwards.
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Material;
class ModelRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class HeroHitFlash : public engine::Component {
 public:
  static constexpr float kFlashSeconds = 0.12f;
  static constexpr int kSparks = 14;

  glm::vec3 flashColor{1.f, 0.42f, 0.3f};
  float strength = 0.65f;  // how far the colours move towards flashColor
  engine::Ref<engine::ParticleSystem> sparks{"sparks"};

  void Hit(float damage);
  bool flashing() const { return !saved_.empty() || !models_.empty(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Fade();
  void Restore();

  std::vector<std::pair<std::shared_ptr<engine::Material>, glm::vec4>> saved_;
  std::vector<engine::Ref<engine::ModelRenderer>> models_;
  engine::RoutineId fade_ = 0;
};

}  // namespace game
