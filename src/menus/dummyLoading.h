#pragma once
// The loading scene's short pause before the game scene loads in the background.
#include "platform/core/Core.h"

namespace game {

class dummyLoading : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine DelayInLoading();
};

}  // namespace game
