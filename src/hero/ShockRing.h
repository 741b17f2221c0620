#pragma once
// The shock wave of a blast: a flat bright ring on this object's renderer that races out from
// `startRadius` to `endRadius` over `duration`, fading as it goes, and then removes its object.
#include "platform/core/Core.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ShockRing : public engine::Component {
 public:
  float startRadius = 0.5f;
  float endRadius = 9.f;
  float duration = 0.45f;
  float startAlpha = 0.85f;

  engine::Ref<engine::MeshRenderer> ring{"ring"};

  float progress() const { return age_ / duration; }

  void Start() override;
  void Update() override;

 private:
  void Pose(float t);
  float age_ = 0.f;
};

}  // namespace game
