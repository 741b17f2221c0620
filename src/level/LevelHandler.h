#pragma once
// Picks the current level's configuration when the gameplay opens and announces, on a fixed
// timetable, the level's kind, targets, weapons and the hero's start point.
#include <string>

#include "level/LevelModel.h"
#include "platform/core/Core.h"

namespace game {

class LevelHandler : public engine::Component {
 public:
  using LevelType = void(int type);
  using LevelObjectiveText = void(std::string text);
  using RobotWeapons = void();
  using StartPosition = void(engine::Transform* startPoint);
  using PickingUpPosition = void(engine::Transform* pickPoint);
  using EnemiesToKill = void(int enemyToKill);
  static inline engine::Event<LevelType> SetLevelType{"LevelHandler", "SetLevelType"};
  static inline engine::Event<LevelObjectiveText> SetLevelObjectiveText{"LevelHandler",
                                                                        "SetLevelObjectiveText"};
  static inline engine::Event<RobotWeapons> ShowWeaponary{"LevelHandler", "ShowWeaponary"};
  static inline engine::Event<StartPosition> SetStartPosition{"LevelHandler", "SetStartPosition"};
  static inline engine::Event<PickingUpPosition> SetPickUpPosition{"LevelHandler",
                                                                   "SetPickUpPosition"};
  static inline engine::Event<EnemiesToKill> SetEnemiesToKill{"LevelHandler", "SetEnemiesToKill"};

  static inline engine::Ref<LevelHandler> instance;

  engine::Ref<LevelModel> levelModel{"levelModel"};
  int currentLevel = 0;
  bool isShootingLevel = false;
  bool isRescueLevel = false;
  bool isDualLevel = false;
  bool isFightingLevel = false;
  std::string objectiveText;
  engine::Ref<engine::Transform> startPosition{"startPosition"};
  engine::Ref<engine::Transform> pickUpPosition{"pickUpPosition"};
  int criminalsToKill = 0;

  void Awake() override;
  void OnEnable() override;

  // Called by the hub when the mission script's opening scene is over.
  void SetObjectiveText();

  // The pick-up point and kill target of the configuration, as announced 2 s into an ordinary
  // level. The heists and gang levels above the ordinary ones call it when their fight starts.
  void AnnounceTargets();

  // The scene that a level without a configuration falls back to.
  static inline const char* kFallbackScene = "Loading";

 private:
  LevelModel* ConfigurationFor(int level) const;
  void ReturnToMainMenu(const std::string& why);
  engine::Routine AnnounceType();
  engine::Routine StartGame();
  engine::Routine LevelStart();
  engine::Routine PlaceHero();
};

}  // namespace game
