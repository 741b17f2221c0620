/*
 * Requests both ad views once at start, or nothing without an ad manager.
 */
#include "menus/LoadingHandler.h"

#include "ads/AdManager.h"

namespace game {

void LoadingHandler::Start() {
  if (AdManager* ads = AdManager::Find()) {
    ads->ShowMrecView();
    ads->ShowBannerTop();
  }
}

}  // namespace game
