#pragma once
// A source of input: fills one InputFrame per frame. SDL (window), scripted (tests, headless)
// and any later device each live in their own file behind this interface.
#include "platform/input/InputFrame.h"

namespace engine {

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Called once at the start of every frame; frame arrives default-constructed.
  virtual void Sample(InputFrame& frame) = 0;
};

}  // namespace engine
