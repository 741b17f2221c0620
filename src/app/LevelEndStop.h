#pragma once
// --levels N for a scripted run: the run ends once N levels have ended, won or lost, in the frame
// after the last end, so the end's own dialog, coins and sounds are traced and nothing after it.
// (The autoplay counts its own level ends: it also leaves battle levels, which never end.)
#include "platform/core/EngineSystem.h"

namespace app {

class LevelEndStop : public engine::EngineSystem {
 public:
  static void Enable(int levels);

  void BeginFrame() override;

 private:
  int levels_ = 0;
  int ended_ = 0;
  bool inEnd_ = false;  // the level on screen has ended and was counted
};

}  // namespace app
