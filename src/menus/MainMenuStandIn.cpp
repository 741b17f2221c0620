/*
 * Refreshes its text, music and banner in OnEnable, so every return to this menu shows the current
 * coins and levels. Play swaps this object for the level selection.
 */
#include "menus/MainMenuStandIn.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "platform/ui/Text.h"
#include "state/Progress.h"

namespace game {

void MainMenuStandIn::OnEnable() {
  // Comes before the text is built, so the level count shown already includes the first level.
  Progress::EnsureFirstLevelUnlocked();
  if (SoundManager* sm = SoundManager::instance.get()) sm->SetMainMenuMusic(true);
  if (AdManager* ads = AdManager::Find()) ads->ShowBannerTop();
  if (auto* text = statusText.get())
    text->text = "Coins " + std::to_string(Progress::Coins()) + "   Levels open to " +
                 std::to_string(Progress::LevelsUnlocked());
}

void MainMenuStandIn::PlayClicked() {
  SoundManager* sm = SoundManager::instance.get();
  if (sm) {
    sm->PlayButtonClickSound();
    if (sm->mm) sm->mm->Pause();
    sm->SetSelectionScreenMusic(true);
  }
  levelSelection->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace game
