/*
 * Closing the panel brings the medium rectangle back only while showAgainWith is active in the
 * hierarchy; otherwise it stays hidden.
 */
#include "hud/MrecAside.h"

#include "ads/AdManager.h"

namespace game {

void MrecAside::OnEnable() {
  if (AdManager* ads = AdManager::Find()) ads->HideMrecView();
}

void MrecAside::OnDisable() {
  engine::SceneObject* dialog = showAgainWith.get();
  if (!dialog || !dialog->activeInHierarchy()) return;
  if (AdManager* ads = AdManager::Find()) ads->ShowMrecView();
}

}  // namespace game
