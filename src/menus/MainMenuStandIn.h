#pragma once
// Stands in for the main menu and the level selection until they are built: shows the coin
// balance and the highest unlocked level, and its play button starts that level with the last
// selected robot, the way the robot selection's select button does.
#include "platform/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class MainMenuStandIn : public engine::Component {
 public:
  engine::Ref<engine::Text> statusText{"statusText"};

  void OnEnable() override;
  void PlayClicked();
  // The level the play button starts: the highest unlocked ordinary level that has a
  // configuration (levelCount of them exist).
  static int LevelToPlay(int levelCount);

  int levelCount = 1;
  // On the level selection the play button starts the level the previous screen chose (the
  // next button of a won level) when it is open, instead of the highest unlocked one.
  bool playsChosenLevel = false;

 private:
  int LevelForThisScreen() const;
};

}  // namespace game
