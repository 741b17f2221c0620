#pragma once
// The autopilot's hands in a running level: it picks what a player would go for next (the
// destination, the person or drop point to reach, the tutorial's markers, else the nearest
// enemy), walks there with the movement stick and turns the look pad until the target is in
// front, so the minigun's aim line rests on enemies. It reads the scene only to see, and acts
// only through the axes a thumb would move.
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace app {

struct PilotView {
  engine::SceneObject* target = nullptr;
  bool enemy = false;    // the target is an enemy (keep some distance, keep it in the sights)
  float distance = 0.f;  // ground distance to the target
};

// What to go for now; no target when there is nothing to do (or no robot).
PilotView ChooseTarget();
// Moves the stick and the look pad towards the target; all zero without one.
void Steer(const PilotView& view);
// Lets go of the stick and the look pad.
void ReleaseSticks();

}  // namespace app
