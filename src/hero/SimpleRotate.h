#pragma once
// Spins its object about its own vertical axis.
#include "platform/core/Core.h"

namespace game {

class SimpleRotate : public engine::Component {
 public:
  int speed = 50;  // degrees per second

  void Update() override;
};

}  // namespace game
