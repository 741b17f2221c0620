#pragma once
// An enemy lights up for a moment each time a minigun round or a rocket of the robot hits it,
// so a hit reads at once. Under sustained fire it flickers with the rounds instead of staying
// lit. It lays a glow over the enemy's model and takes it off again; it changes no damage.
#include "platform/core/Core.h"

namespace engine {
class ModelRenderer;
}

namespace game {

class HomingMissile_Launcher;

class EnemyHitFlash : public engine::Component {
 public:
  static constexpr float kFlashSeconds = 0.07f;
  // A flash is lit again no sooner than this after the last one began.
  static constexpr float kFlickerSeconds = 0.12f;

  glm::vec3 glow{1.f, 0.85f, 0.6f};

  void Flash();
  bool lit() const { return lit_ > 0.f; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BulletsHit(engine::SceneObject* enemy);
  void RocketHit(engine::SceneObject* enemy, HomingMissile_Launcher* rocket);
  bool IsMe(const engine::SceneObject* hit) const;
  void Show(float amount);

  float lit_ = 0.f;    // seconds of glow left
  float since_ = 1.f;  // seconds since the last flash began
};

}  // namespace game
