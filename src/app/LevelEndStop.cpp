#include "app/LevelEndStop.h"

#include "level/LevelHandler.h"
#include "platform/core/Core.h"
#include "state/GameConstants.h"

namespace app {

void LevelEndStop::Enable(int levels) {
  engine::Engine::Get().System<LevelEndStop>().levels_ = levels;
}

void LevelEndStop::BeginFrame() {
  if (levels_ <= 0) return;
  // The end flags outlive the level into the menus; only a level on screen counts.
  const game::LevelHandler* handler = game::LevelHandler::instance.get();
  const bool ended = handler && handler->isActiveAndEnabled() &&
                     (game::GameConstants::levelComplete || game::GameConstants::levelFailed);
  if (ended && !inEnd_ && ++ended_ >= levels_) engine::Engine::Get().Quit();
  inEnd_ = ended;
}

}  // namespace app
