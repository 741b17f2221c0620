/*
 * Chooses one of three routes in Awake from flags in GameConstants and switches on the objects
 * that route needs. The flags act as one-time requests, cleared by the route that answers them so
 * they do not steer the next load. The menu routes also start the daily reward clock, whose event
 * opens the award dialog while this component is enabled.
 */
#include "menus/GameManager.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "level/LevelHandler.h"
#include "menus/DailyRewardManager.h"
#include "state/GameConstants.h"

namespace game {

void GameManager::Awake() {
  if (!instance) instance = this;
  engine::Time::SetTimeScale(1.f);  // undoes a pause left from the previous visit
  // The order is the priority: level selection beats the other two, and a request for the main
  // menu beats a chosen level.
  if (GameConstants::TakeToSs)
    SetLevelSelection();
  else if (!GameConstants::PlayLevel || GameConstants::takeToMm)
    SetMm();
  else
    SetGame();
}

void GameManager::OnEnable() {
  // Paired with the Remove in OnDisable, so the static event does not keep calling a disabled or
  // destroyed manager.
  DailyRewardManager::OnClaimReward.Add(this, &GameManager::OnClaimReward);
}

void GameManager::OnDisable() {
  DailyRewardManager::OnClaimReward.Remove(this, &GameManager::OnClaimReward);
}

void GameManager::StartDailyReward() {
  if (auto* clock = dailyRewardManager.get()) clock->SetActive(true);
}

void GameManager::SetLevelSelection() {
  GameConstants::PlayLevel = false;
  if (SoundManager* sm = SoundManager::instance.get()) sm->SetSelectionScreenMusic(true);
  GameConstants::TakeToSs = false;
  // A main menu request left standing here would be answered on a later load, so it is dropped
  // with the others.
  GameConstants::takeToMm = false;
  for (auto& o : ssDetails) o->SetActive(true);
  StartDailyReward();
}

void GameManager::SetMm() {
  GameConstants::takeToMm = false;
  mainMenu->SetActive(true);
  StartDailyReward();
}

void GameManager::HideBanner() {
  if (AdManager* ads = AdManager::Find()) {
    ads->HideMrecView();
    ads->HideBanner();
  }
}

void GameManager::SetGame() {
  HideBanner();
  // Used up here, so the next load opens a menu unless a level is chosen again.
  GameConstants::PlayLevel = false;
  Environment->SetActive(true);
  levelHandler->SetActive(true);
  npcManager->SetActive(true);
  gpUiManager->SetActive(true);
  gpManager->SetActive(true);
  // Read only after the levelHandler object is switched on above, since the choice of hero depends
  // on the model it holds.
  LevelHandler* handler = LevelHandler::instance.get();
  LevelModel* model = handler ? handler->levelModel.get() : nullptr;
  if (!model) {
    // The level handler has already logged the missing configuration and is taking the
    // player back to the menu; no hero is brought in for a level that will not run.
    engine::Log::Error("GameManager: no level configuration to start; no hero activated");
    return;
  }
  // Each kind of level has its own camera and hero, and just one pair is switched on.
  if (model->isFightingLevel) {
    thirdPersonCamera->SetActive(true);
    punchingCharacter->SetActive(true);
  } else {
    mainCam->SetActive(true);
    character->SetActive(true);
  }
}

void GameManager::OnClaimReward() { dailyAwardDialogue->SetActive(true); }

}  // namespace game
