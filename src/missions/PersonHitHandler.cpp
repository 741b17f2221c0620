/*
 * Awake hides the traffic car, Start finds the walker's components, and the coroutine then plays
 * the accident through to the objective event. With the default delays that takes about nine
 * seconds (1 + 2 + 6). Missing actors cost only their own steps, so the event is still raised.
 */
#include "missions/PersonHitHandler.h"

#include "missions/MissionSteps.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/spline/SplineMove.h"

namespace game {

void PersonHitHandler::Awake() { missions::SetActive(*this, trafficCar, false); }

void PersonHitHandler::Start() {
  if (engine::SceneObject* p = walkingPerson.get()) {
    // The coroutine moves and animates the person through these two references, so they are filled
    // before it starts.
    walkingPersonMovement = p->Get<engine::SplineMove>();
    walk = p->Get<engine::Animator>();
  }
  StartRoutine(PlayScene());
}

engine::Routine PersonHitHandler::PlayScene() {
  if (SoundManager* s = missions::Sound()) s->SetCutScene4(true);
  co_await engine::Seconds(walkingDelay);

  if (engine::SplineMove* m = walkingPersonMovement.get()) m->StartMove();
  co_await engine::Seconds(hitDelay);

  if (engine::SplineMove* m = walkingPersonMovement.get()) m->Stop();
  if (SoundManager* s = missions::Sound()) s->PlayOuchSound();
  if (engine::Animator* a = walk.get()) a->SetBool("Stumble", true);
  // Empty slots in the list are passed over, and the remaining wheels still stop.
  for (const auto& wheel : wheelAnims)
    if (engine::Animation* w = wheel.get()) w->Stop();
  co_await engine::Seconds(kAfterHitSeconds);

  missions::SetActive(*this, cutSceneCam, false);
  missions::SetActive(*this, pickingSpot, true);
  missions::SetActive(*this, realInjuredPerson, true);
  missions::SetActive(*this, walkingPerson, false);
  missions::PauseSource(&SoundManager::cutScene4);
  ShowLevelObjective.Raise();
  // Undoes the hiding done in Awake; leaving this out would keep the car out of the whole level.
  missions::SetActive(*this, trafficCar, true);
}

}  // namespace game
