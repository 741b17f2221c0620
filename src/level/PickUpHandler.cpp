#include "level/PickUpHandler.h"

#include "level/MarkerMesh.h"
#include "platform/physics/Collider.h"

namespace game {

void PickUpHandler::OnTriggerEnter(engine::Collider& other) {
  if (once || !other.gameObject().CompareTag(kHeroTag)) return;
  once = true;
  // Each step on its own: a missing icon must not leave the level without its destination.
  if (engine::SceneObject* spot = finalSpot.get())
    spot->SetActive(true);
  else
    engine::Log::Error("PickUpHandler on '" + gameObject().name() +
                       "': no finalSpot to open; the level cannot be finished by carrying");
  MarkerMesh::Hide(gameObject());
  if (engine::SceneObject* icon = mapPoint.get())
    icon->SetActive(false);
  else
    engine::Log::Warning("PickUpHandler on '" + gameObject().name() + "': no mapPoint to hide");
  OnPickingPosition.Raise();
}

}  // namespace game
