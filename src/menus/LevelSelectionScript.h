#pragma once
// The level selection: one card per level with a lock overlay on levels not yet unlocked. An
// open card records the level and opens the robot selection; cards above the last ordinary
// level are battle levels and always start. Back returns to the main menu through "Loading".
#include <string>

#include "platform/core/Core.h"

namespace game {

class LevelSelectionScript : public engine::Component {
 public:
  // Child i is the card of level i; its first child is the lock overlay.
  engine::Ref<engine::SceneObject> levelCards{"levelCards"};
  int levelNo = 0;
  engine::Ref<engine::SceneObject> robotSelection{"robotSelection"};

  void Awake() override;
  // Every opening, not only the first: backing out of the garage leaves its medium rectangle
  // up, and nothing of the level selection may sit under an ad. Each opening also puts the
  // focus on the card of the level to play next.
  void OnEnable() override;

  void unlockLevels();
  void Hidemrec();
  void LevelCardClicked(int levelNumber);
  void backButtonPressed();

  // The rule both the overlays and the click follow.
  static bool IsLocked(int levelNumber);
  // What a locked card says opens it: the level before it won.
  static std::string UnlockText(int levelNumber);
  // The card the keys and the pad start on: the level to play next (a won level's NEXT has
  // moved GameConstants.currentLevel on to it), or the first card.
  void FocusCard(int levelNumber);
};

}  // namespace game
