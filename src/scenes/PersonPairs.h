#pragma once
// Which of the person swap's pairs a level's rescued person fills. The swap reads its pair by the
// level being played, by its own table (level 5 uses the pair named for level 1, levels 8 and 11
// share one, ...), so the scene fills the pair that table reads for each level.
#include "platform/core/Core.h"

namespace game {

class PersonSwitchingHandler;

struct PersonPair {
  engine::SceneObject* lying = nullptr;
  engine::SceneObject* lying2 = nullptr;  // the gang levels' second civilian
  engine::SceneObject* inHand = nullptr;
};

// Fills the pair `level` swaps. Two levels that share a pair (3 and 4, 6 and 7, 8 and 11, 9 and
// 12) are both in the scene; the level being played wins. False when the level swaps nobody.
bool AssignPersonPair(PersonSwitchingHandler& persons, int level, const PersonPair& pair,
                      int currentLevel);

}  // namespace game
