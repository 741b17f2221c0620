/*
 * Reads the fighting flag through the live level handler, answering false when handler or model is
 * absent.
 */
#include "missions/MissionLevel.h"

#include "level/LevelHandler.h"
#include "level/LevelModel.h"

namespace game::missions {

bool IsFightingLevel() {
  LevelHandler* handler = LevelHandler::instance.get();
  LevelModel* model = handler ? handler->levelModel.get() : nullptr;
  return model && model->isFightingLevel;
}

}  // namespace game::missions
