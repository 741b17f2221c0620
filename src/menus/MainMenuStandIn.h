#pragma once
// Stands in for the main menu until it is built: shows the coin balance and the highest
// unlocked level, and its play button opens the level selection, as the main menu's does.
#include "platform/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class MainMenuStandIn : public engine::Component {
 public:
  engine::Ref<engine::Text> statusText{"statusText"};
  engine::Ref<engine::SceneObject> levelSelection{"levelSelection"};

  void OnEnable() override;
  void PlayClicked();
};

}  // namespace game
