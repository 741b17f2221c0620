/*
 * Forwards the player's first entry to the tutorial step picked by isLevelComplete; other
 * colliders do not use up that one call.
 */
#include "missions/TutorialWalkPoint.h"

#include "missions/TutorialHandler.h"
#include "platform/physics/Collider.h"

namespace game {

void TutorialWalkPoint::OnTriggerEnter(engine::Collider& other) {
  if (once || !other.gameObject().CompareTag("Player")) return;
  once = true;
  if (isLevelComplete)
    tutorialHandler->FinalPointReached();
  else
    tutorialHandler->JoyStickTutorialEnd();
}

}  // namespace game
