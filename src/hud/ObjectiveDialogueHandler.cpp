/*
 * Keeps and shows the objective text, and on OK sets the time scale back to 1 before raising
 * ShowControls, which GamePlayManager passes on to the HUD.
 */
#include "hud/ObjectiveDialogueHandler.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "platform/ui/Text.h"

namespace game {

void ObjectiveDialogueHandler::Awake() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayDialogueBoxSound();
}

void ObjectiveDialogueHandler::SetObjectiveText(const std::string& text) {
  objectiveText = text;
  objectiveTextField->SetText(text);
}

void ObjectiveDialogueHandler::OkButtonClicked() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayButtonClickSound();
  engine::Time::SetTimeScale(1.f);
  // With no ad manager found, the click still goes on to start play.
  if (AdManager* ads = AdManager::Find()) {
    ads->HideMrecView();
    ads->HideBanner();
  }
  ShowControls.Raise(&gameObject());
}

}  // namespace game
