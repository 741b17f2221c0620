#pragma once
// The light of a blast: the point light on this object shines at full strength the moment the
// blast appears and dies away over `duration`, then switches off. Only lights the scene; the
// blast's rules do not see it.
#include "platform/core/Core.h"

namespace engine {
class PointLight;
}

namespace game {

class BlastFlash : public engine::Component {
 public:
  float peakIntensity = 6.f;
  float duration = 0.3f;

  engine::Ref<engine::PointLight> light{"light"};

  void Start() override;
  void Update() override;

 private:
  float age_ = 0.f;
};

}  // namespace game
