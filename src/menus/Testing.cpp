/*
 * Plays the click through the shared sound manager, if one exists.
 */
#include "menus/Testing.h"

#include "audio/SoundManager.h"

namespace game {

void Testing::ButtonClicked() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}

}  // namespace game
