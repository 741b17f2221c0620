/*
 * Puts the static game state back to its declared starting values, one assignment per field, so a
 * new field needs its line here too.
 */
#include "state/GameConstants.h"

namespace game {

void GameConstants::ResetToInitial() {
  currentLevel = 0;
  PlayLevel = false;
  TakeToSs = false;
  takeToMm = false;
  isWatchVideoLevel = false;
  currentRobot = 0;
  levelComplete = false;
  levelFailed = false;
  isShowingWarning = false;
  levelFailCount = 0;
  gameStartTime = 0;
  difference = decltype(difference){0};
  adjustTimer = false;
  differenceCountedTo = 0;
  shield_check = false;
}

}  // namespace game
