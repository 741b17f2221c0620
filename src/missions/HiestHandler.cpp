#include "missions/HiestHandler.h"

#include "level/LevelHandler.h"
#include "missions/MissionSteps.h"
#include "state/GameConstants.h"

namespace game {

void HiestHandler::Awake() {
  Expose("ShowPickingPosition", &HiestHandler::ShowPickingPosition);
  Expose("LastWaypointEvent", &HiestHandler::LastWaypointEvent);
}

void HiestHandler::OnEnable() { StartRoutine(PlayScene()); }

void HiestHandler::SetSound(bool check) { missions::HeistCutSceneSound(check); }

engine::Routine HiestHandler::PlayScene() {
  SetSound(true);
  missions::SetActive(*this, realCriminals, false);
  missions::SetActive(*this, dummyCriminals, true);
  missions::SetActive(*this, cutSceneCam, true);
  co_await engine::Seconds(delayTime - kDelayOffset);

  const int level = GameConstants::currentLevel;
  // The street-terror and roof-top heists (12, 13) have no officer to shoot.
  if (isDualLevel && level != 12 && level != 13) missions::PlayClip(*this, OfficerToDie, "GotShot");
  co_await engine::Seconds(kShotSeconds);

  missions::SetActive(*this, cutSceneCam, false);
  missions::SetActive(*this, dummyCriminals, false);
  missions::SetActive(*this, realCriminals, true);
  SetSound(false);
  // Above the ordinary levels the level setup leaves the targets to the script: the fight starts
  // now.
  if (isDualLevel && GameConstants::currentLevel > GameConstants::TotalLevels)
    if (LevelHandler* levels = LevelHandler::instance.get()) levels->AnnounceTargets();
  ShowLevelObjective.Raise();
  if (isDualLevel) {
    // On the street-terror heist the officers stay standing beside the ones who join the fight.
    if (GameConstants::currentLevel != 12) missions::SetActive(*this, dummyOfficers, false);
    missions::SetActive(*this, realOfficers, true);
  }
}

void HiestHandler::ShowPickingPosition() { missions::SetActive(*this, pickingPosition, true); }

void HiestHandler::LastWaypointEvent() {
  missions::SetActive(*this, exp_1, true);
  missions::SetActive(*this, exp_2, true);
}

}  // namespace game
