#pragma once
// Switches its own object off six seconds after it first starts (a bystander who walks away).
#include "platform/core/Core.h"

namespace game {

class DestroyMan : public engine::Component {
 public:
  static constexpr float kSeconds = 6.f;
  void Start() override;

 private:
  engine::Routine RemoveLater();
};

}  // namespace game
