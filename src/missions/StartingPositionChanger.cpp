#include "missions/StartingPositionChanger.h"

#include "state/GameConstants.h"

namespace game {

void StartingPositionChanger::Start() {
  const int level = GameConstants::currentLevel;
  engine::SceneObject& levels = *Levels;
  engine::SceneObject* entry =
      level >= 0 && level < static_cast<int>(levels.childCount()) ? levels.child(level) : nullptr;
  engine::SceneObject* spot = entry && entry->childCount() > 0 ? entry->child(0) : nullptr;
  if (!spot) {
    // A level with no marked spot keeps the object where the scene put it.
    engine::Log::Warning("StartingPositionChanger on '" + gameObject().name() +
                         "': no spot for level " + std::to_string(level) + " under '" +
                         levels.name() + "'");
    return;
  }
  transform().SetPosition(spot->transform().position());
  transform().SetRotation(spot->transform().rotation());
}

}  // namespace game
