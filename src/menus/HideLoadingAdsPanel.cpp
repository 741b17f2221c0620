/*
 * Waits, takes the ad view down, then swaps the panel for the level selection, which opens even
 * without an ad manager.
 */
#include "menus/HideLoadingAdsPanel.h"

#include "ads/AdManager.h"

namespace game {

void HideLoadingAdsPanel::Start() { StartRoutine(HideAdPanel()); }

engine::Routine HideLoadingAdsPanel::HideAdPanel() {
  co_await engine::Seconds(kPanelSeconds);
  if (AdManager* ads = AdManager::Find()) ads->HideMrecView();
  gameObject().SetActive(false);
  LevelSelection->SetActive(true);
}

}  // namespace game
