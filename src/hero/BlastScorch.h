#pragma once
// Sits on a blast: when the blast appears it burns a ScorchMark into the ground or roof below,
// as a separate object that outlives the blast and fades on its own.
#include "platform/core/Core.h"

namespace game {

class BlastScorch : public engine::Component {
 public:
  float size = 5.5f;

  void Start() override;
};

}  // namespace game
