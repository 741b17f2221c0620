#pragma once
// Moves the installed mixer on by each frame's unscaled time at the start of the frame, so a
// voice started in one frame has ended by the first frame whose clock is its length later.
// Unscaled, because a real device plays on through slow motion and the pause dialog; the null
// mixer must agree with it.
#include "platform/core/EngineSystem.h"

namespace engine {

class AudioClock : public EngineSystem {
 public:
  int order() const override { return -50; }
  void BeginFrame() override;
  // Makes sure the clock takes part in the frame; cheap to call on every play.
  static void Ensure();
};

}  // namespace engine
