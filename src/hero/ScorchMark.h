#pragma once
// A burnt patch on the ground where a blast went off. It stays dark for `holdTime`, fades out
// over `fadeTime` and then removes its object, so any number of blasts leaves no lasting
// clutter. Lay() puts one under a blast that is near enough to the ground or a roof.
#include <glm/vec3.hpp>

#include "platform/core/Core.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ScorchMark : public engine::Component {
 public:
  static constexpr const char* kName = "Scorch";
  // A blast higher than this above what is below it leaves no mark.
  static constexpr float kReach = 4.f;

  float holdTime = 6.f;
  float fadeTime = 4.f;
  float startAlpha = 0.85f;

  engine::Ref<engine::MeshRenderer> decal{"decal"};

  // A mark `size` across on the first ground, road or roof below `blast`, or nullptr.
  static engine::SceneObject* Lay(const glm::vec3& blast, float size);

  float alpha() const;

  void Update() override;

 private:
  float age_ = 0.f;
};

}  // namespace game
