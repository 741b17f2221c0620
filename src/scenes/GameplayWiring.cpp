#include "hud/GpUiManager.h"
#include "scenes/GamePlaySceneParts.h"

namespace game {

void WireGameplay(engine::SceneObject&, GpUiManager&, const RobotParts&, const FighterParts&,
                  const GamePlayLevels&, engine::SceneObject&) {}

}  // namespace game
