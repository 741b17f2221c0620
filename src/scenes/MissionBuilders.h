#pragma once
// Builds each level's opening scene into its configuration object: the mission script with its
// cut-scene camera, the actors it moves and switches, their paths and clips, and the hand-over to
// the playable level (enemies, the person to rescue, the pick-up and drop markers). Also fills
// the hub's references to the scripts it calls by level number.
#include <vector>

#include "scenes/GamePlaySceneParts.h"
#include "scenes/LevelContent.h"

namespace game {

class GamePlayManager;
class GpUiManager;

struct MissionScene {
  GamePlayManager* hub = nullptr;
  GpUiManager* hud = nullptr;
  engine::SceneObject* canvas = nullptr;
  const RobotParts* robot = nullptr;
  const FighterParts* fighter = nullptr;
  // The street life's cars and pedestrians, for openings that clear the streets a while.
  engine::SceneObject* streetCars = nullptr;
  engine::SceneObject* streetPeople = nullptr;
};

void BuildMissions(const std::vector<LevelEntry>& entries, GamePlayLevels& levels,
                   const MissionScene& scene);

// One level's opening (the builders of the street, battle and tutorial openings).
struct MissionLevel {
  const LevelEntry& entry;
  const MissionSetup& setup;
  LevelObjects& objects;
  const MissionScene& scene;
  int number;
  engine::SceneObject& cfg() const;
};
void BuildStreetOpening(const MissionLevel& level);
void BuildBattleOpening(const MissionLevel& level);
void BuildTutorial(const MissionLevel& level);

}  // namespace game
