/*
 * Reacts to a collider by the tag of its topmost parent, and takes itself out of play on waking if
 * the saved flag is set.
 */
#include "missions/Tutorial_Show_Enabler.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/SavedValues.h"

namespace game {

void Tutorial_Show_Enabler::Awake() {
  if (SavedValues::ReadFlag(MyPlayerPrefs::Tutorial_Done)) gameObject().SetActive(false);
}

void Tutorial_Show_Enabler::OnTriggerEnter(engine::Collider& other) {
  // The collider may sit on a child part, while the tag is tested on the root.
  engine::SceneObject* root = &other.gameObject();
  while (root->parent()) root = root->parent();
  if (!root->CompareTag("PlayerCar")) return;
  if (auto* body = car->Get<engine::Rigidbody>()) body->SetIsKinematic(true);
  if (auto* animator = transformButton->Get<engine::Animator>()) animator->SetEnabled(true);
}

}  // namespace game
