#pragma once
// The level markers (pick-up, drop, destination) carry their visible mesh on their second
// child; this hides it while the marker itself, and its trigger, stay in place.
#include "platform/core/Core.h"

namespace game {

class MarkerMesh {
 public:
  MarkerMesh() = delete;
  // Disables the renderer of the marker's second child; false, with a log line, when the marker
  // has no such mesh.
  static bool Hide(engine::SceneObject& marker);
};

}  // namespace game
