#pragma once
// What every menu button does first, and the ad manager as the menus reach it.
#include "ads/AdManager.h"
#include "audio/SoundManager.h"

namespace game::menu {

inline void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}

// Without an ad manager in the scene the request is skipped; the ad manager logs its absence.
template <class F>
void WithAds(F&& request) {
  if (AdManager* ads = AdManager::Find()) request(*ads);
}

}  // namespace game::menu
