#pragma once
// Shows the player's coin balance from the store, and follows it while on screen (a daily
// reward claimed over the menu pays at once).
#include "platform/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class CoinBalance : public engine::Component {
 public:
  engine::Ref<engine::Text> text{"text"};

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace game
