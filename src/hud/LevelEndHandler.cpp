/*
 * Each button handler sets the static level state, restores the time scale, hides the ad view,
 * asks for an ad and lets the fighter go, then raises a static event as its last step. Listeners
 * do the actual leaving, so they find all of that already done. A finished unlock video joins the
 * same path as the next button.
 */
#include "hud/LevelEndHandler.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "menus/GameManager.h"
#include "state/GameConstants.h"
#include "state/Progress.h"

namespace game {

namespace {

void ClickSound() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayButtonClickSound();
}

}  // namespace

void LevelEndHandler::NextClicked() {
  GameConstants::PlayLevel = true;
  GameConstants::TakeToSs = true;
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowInterstitial();
  ReleaseFighter(true);
  engine::Time::SetTimeScale(1.f);
  // Advanced before the event, so listeners read the new level.
  GameConstants::currentLevel = Progress::NextLevel(GameConstants::currentLevel);
  OnNextPressed.Raise();
}

void LevelEndHandler::HomeClicked() {
  // PlayLevel stays false: the reloaded scene opens the main menu.
  engine::Time::SetTimeScale(1.f);
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowRewardedVideo();
  ReleaseFighter(true);
  OnRestartPressed.Raise();
}

void LevelEndHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  engine::Time::SetTimeScale(1.f);
  ReleaseFighter(false);
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowRewardedVideo();
  OnRestartPressed.Raise();
}

void LevelEndHandler::VideoCompleted() {
  // The unlock must come first, since NextClicked moves currentLevel on and the wrong level would
  // be passed.
  Progress::UnlockByVideo(GameConstants::currentLevel);
  NextClicked();
}

void LevelEndHandler::Hidemrec() {
  if (AdManager* ads = AdManager::Find()) ads->HideMrecView();
}

void LevelEndHandler::ReleaseFighter(bool destroy) {
  // Leaving must never stick on the router: without one there is no fighter to let go.
  GameManager* router = GameManager::instance.get();
  if (!router) {
    engine::Log::Warning("LevelEndHandler: no GameManager, the fighter is left as it is");
    return;
  }
  if (!destroy) {
    // Drops only the router's reference; the fighter object itself is not destroyed here.
    router->punchingCharacter = nullptr;
    return;
  }
  if (engine::SceneObject* fighter = router->punchingCharacter.get())
    engine::Scene::Destroy(*fighter);
}

}  // namespace game
