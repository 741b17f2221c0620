#pragma once
// A button's click sound and nothing else, for buttons whose handler plays none of its own.
#include "platform/core/Core.h"

namespace game {

class Testing : public engine::Component {
 public:
  void ButtonClicked();
};

}  // namespace game
