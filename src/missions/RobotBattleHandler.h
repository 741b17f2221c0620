#pragma once
// The robot battle levels and their waves.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class RobotBattleHandler : public engine::Component {
 public:
  using ShowObjective = void();
  using EnemiesCount = void(int count);
  static inline engine::Event<ShowObjective> ShowLevelObjective{"RobotBattleHandler",
                                                                "ShowLevelObjective"};
  static inline engine::Event<EnemiesCount> SetEnemiesToKill{"RobotBattleHandler",
                                                             "SetEnemiesToKill"};
};

}  // namespace game
