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
};

}  // namespace game
