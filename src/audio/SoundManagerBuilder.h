#pragma once
// Puts a sound manager on a scene object, with one child object per audio source (named after
// its field) holding its synthesised clip and loop flag. Scene builders call it.
#include "platform/core/SceneObject.h"

namespace game {

class SoundManager;

class SoundManagerBuilder {
 public:
  SoundManagerBuilder() = delete;
  static SoundManager& Build(engine::SceneObject& host);

  // The blast source's roll-off: full volume within this distance of the listener...
  static constexpr float kBlastFullVolumeDistance = 12.f;
  // ...and no quieter beyond this one (a sixteenth of full).
  static constexpr float kBlastQuietestDistance = 192.f;
};

}  // namespace game
