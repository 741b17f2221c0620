/*
 * Copies the current level's configuration into this component and then raises the level's events
 * from two timed chains that OnEnable starts together. One chain announces kind and targets after
 * 2 s. The other waits 7 s and 2 s more before weapons and the configuration object come on, then
 * another 2 s before the hero's start point goes out, 11 s in all. Both chains read the fields
 * OnEnable copied, so these must be filled before either routine starts.
 */
#include "level/LevelHandler.h"

#include "state/GameConstants.h"

namespace game {

void LevelHandler::Awake() {
  if (!instance) instance = this;
}

// The sign test has to come before the cast, because -1 as std::size_t would turn into a huge
// child index. A missing child and a child without a LevelModel both come back as null.
LevelModel* LevelHandler::ConfigurationFor(int level) const {
  if (level < 0) return nullptr;
  engine::SceneObject* child = gameObject().child(static_cast<std::size_t>(level));
  return child ? child->Get<LevelModel>() : nullptr;
}

void LevelHandler::ReturnToMainMenu(const std::string& why) {
  engine::Log::Error("LevelHandler: " + why + "; returning to the main menu");
  GameConstants::PlayLevel = false;
  GameConstants::TakeToSs = false;
  engine::SceneManager::Load(kFallbackScene);
}

void LevelHandler::OnEnable() {
  currentLevel = GameConstants::currentLevel;
  if (currentLevel > GameConstants::TotalLevels) engine::Log::Debug("PlayingWarRobots");

  LevelModel* model = ConfigurationFor(currentLevel);
  if (!model) {
    // A level number without a configuration cannot be played; the player goes back to the menu
    // instead of a level that would never start.
    ReturnToMainMenu("no level configuration for level " + std::to_string(currentLevel) +
                     " (child " + std::to_string(currentLevel) + " of '" + gameObject().name() +
                     "' is missing or has no LevelModel)");
    return;
  }
  levelModel = model;
  startPosition = model->startPosition;
  isShootingLevel = model->isShootingLevel;
  isRescueLevel = model->isRescueLevel;
  isDualLevel = model->isDualLevel;
  isFightingLevel = model->isFightingLevel;
  objectiveText = model->objectiveText;

  StartRoutine(AnnounceType());
  StartRoutine(StartGame());
}

engine::Routine LevelHandler::AnnounceType() {
  co_await engine::Seconds(2);
  // The flags are tested one by one, so a configuration with two of them set raises the event
  // twice and listeners are left with the later type.
  if (isShootingLevel) SetLevelType.Raise(1);
  if (isRescueLevel) SetLevelType.Raise(2);
  if (isDualLevel) SetLevelType.Raise(3);
  if (isFightingLevel) SetLevelType.Raise(4);

  if (currentLevel > GameConstants::TotalLevels) co_return;  // battle levels set their own
  AnnounceTargets();
}

// Rescue is tested first, so a level flagged both rescue and shooting announces a pick-up point
// but no kill target. A dual level announces its pick-up point before its kill count, and a
// fighting level only stores the count without raising an event.
void LevelHandler::AnnounceTargets() {
  LevelModel& model = levelModel.Require();
  if (isRescueLevel) {
    pickUpPosition = &model.pickingPosition.Require();
    SetPickUpPosition.Raise(pickUpPosition.get());
  } else if (isShootingLevel || isDualLevel) {
    criminalsToKill = model.criminalCount;
    if (isDualLevel) {
      pickUpPosition = &model.pickingPosition.Require();
      SetPickUpPosition.Raise(pickUpPosition.get());
    }
    SetEnemiesToKill.Raise(criminalsToKill);
  } else if (isFightingLevel) {
    criminalsToKill = model.criminalCount;
  }
}

engine::Routine LevelHandler::StartGame() {
  co_await engine::Seconds(7);
  StartRoutine(LevelStart());
}

engine::Routine LevelHandler::LevelStart() {
  co_await engine::Seconds(2);
  if (isShootingLevel || isDualLevel) ShowWeaponary.Raise();
  // Looked up again by number; if nothing is found, the hero is still placed from the start
  // position copied in OnEnable.
  if (LevelModel* model = ConfigurationFor(currentLevel)) {
    levelModel = model;
    model->gameObject().SetActive(true);
  }
  StartRoutine(PlaceHero());
}

engine::Routine LevelHandler::PlaceHero() {
  co_await engine::Seconds(2);
  // Listeners place the hero at it, so an unset start point stops here with a log line.
  SetStartPosition.Raise(&startPosition.Require());
}

void LevelHandler::SetObjectiveText() { SetLevelObjectiveText.Raise(objectiveText); }

}  // namespace game
