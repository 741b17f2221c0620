/*
 * A latch set before anything else makes the hero's first contact the one that counts; a missing
 * map icon is logged and the drop still announced.
 */
#include "level/DropPerson.h"

#include "level/MarkerMesh.h"
#include "platform/physics/Collider.h"

namespace game {

void DropPerson::OnTriggerEnter(engine::Collider& other) {
  if (once || !other.gameObject().CompareTag(kHeroTag)) return;
  once = true;
  MarkerMesh::Hide(gameObject());
  if (engine::SceneObject* icon = mapPoint.get())
    icon->SetActive(false);
  else
    engine::Log::Warning("DropPerson on '" + gameObject().name() + "': no mapPoint to hide");
  OnDropingPosition.Raise();
}

}  // namespace game
