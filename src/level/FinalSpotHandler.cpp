#include "level/FinalSpotHandler.h"

#include "hero/HeroCtrl.h"
#include "level/MarkerMesh.h"
#include "platform/physics/Collider.h"

namespace game {

void FinalSpotHandler::OnTriggerEnter(engine::Collider& other) {
  if (once || !other.gameObject().CompareTag(kHeroTag)) return;
  once = true;
  // The collider may sit on a part of the robot; the controller is on the robot itself.
  if (auto* controller = other.gameObject().GetInParent<HeroCtrl>()) controller->SetEnabled(false);
  StartRoutine(Complete());
}

engine::Routine FinalSpotHandler::Complete() {
  co_await engine::Seconds(kCompleteDelay);
  LevelCompleteHandler.Raise();
  MarkerMesh::Hide(gameObject());
}

}  // namespace game
