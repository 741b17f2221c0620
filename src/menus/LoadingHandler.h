#pragma once
// The loading scene shows its ads as soon as it starts.
#include "platform/core/Core.h"

namespace game {

class LoadingHandler : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
