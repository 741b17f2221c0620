/*
 * Each PulseStep changes the trail time or flips direction, waits, then starts its successor.
 */
#include "hero/TrailEffectManager.h"

#include "platform/render/TrailRenderer.h"

namespace game {

void TrailEffectManager::Start() {
  trailRender = Get<engine::TrailRenderer>();
  showTrailEffect();
}

void TrailEffectManager::showTrailEffect() { StartRoutine(PulseStep()); }

engine::Routine TrailEffectManager::PulseStep() {
  engine::TrailRenderer& trail = *trailRender;
  // Both directions turn at kShortest: from 0.12 the time drops to 0.07, flips, climbs to 0.12,
  // flips again.
  if (!isMoveUp) {
    if (trail.time <= kShortest)
      isMoveUp = true;
    else
      trail.time -= kStep;
  } else {
    if (trail.time >= kShortest)
      isMoveUp = false;
    else
      trail.time += kStep;
  }
  co_await engine::Seconds(kInterval);
  showTrailEffect();
}

}  // namespace game
