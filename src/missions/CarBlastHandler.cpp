/*
 * Runs one coroutine over three car slots, using the same index into the explosion, intact car and
 * wreck lists. A list that is too short costs a warning for that step, and the sequence goes on.
 */
#include "missions/CarBlastHandler.h"

#include "missions/MissionSteps.h"

namespace game {

void CarBlastHandler::Start() { StartRoutine(Explosions()); }

void CarBlastHandler::SetActiveAt(const Objects& list, std::size_t index, bool active) const {
  if (index < list.size())
    missions::SetActive(*this, list[index], active);
  else
    engine::Log::Warning("CarBlastHandler on '" + gameObject().name() + "': no entry " +
                         std::to_string(index) + " in one of its car lists; skipped");
}

engine::Routine CarBlastHandler::Explosions() {
  // Each wait counts from the end of the previous car's turn: with 1 s waits and two 0.5 s steps
  // per car, the blasts come at about 1, 3 and 5 s.
  const float waits[kCars] = {explosion1Time, explosion2Time, explosion3Time};
  for (std::size_t k = 0; k < kCars; ++k) {
    co_await engine::Seconds(waits[k]);
    SetActiveAt(explosion, k, true);
    if (SoundManager* s = missions::Sound()) {
      engine::SceneObject* blast = k < explosion.size() ? explosion[k].get() : nullptr;
      if (blast)
        s->PlayBlastSoundAt(blast->transform().position());
      else
        s->PlayBlastSound();
    }
    co_await engine::Seconds(kStepSeconds);
    SetActiveAt(cars, k, false);
    SetActiveAt(burnedCars, k, true);
    co_await engine::Seconds(kStepSeconds);
  }
}

}  // namespace game
