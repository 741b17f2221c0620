#pragma once
// An ejected minigun shell: kicked out along its forward axis, gone half a second later.
#include "platform/core/Core.h"

namespace game {

class ShellRemover_Handler : public engine::Component {
 public:
  static constexpr float kLifetime = 0.5f;

  void Start() override;

 private:
  engine::Routine RemoveShell();
};

}  // namespace game
