#pragma once
// Six seconds after it first starts, takes its own object out of its parent (so it no longer
// follows a vehicle or group) and switches it off.
#include "platform/core/Core.h"

namespace game {

class DestroyManScript : public engine::Component {
 public:
  static constexpr float kSeconds = 6.f;
  void Start() override;

 private:
  engine::Routine RemoveLater();
};

}  // namespace game
