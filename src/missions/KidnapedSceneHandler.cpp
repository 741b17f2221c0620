/*
 * Start looks up the animation components and then launches the coroutine that plays the scene.
 * PlayScene runs for about 9.9 seconds (5 + 0.4 + 0.5 + 4), swaps the scene's actors for the
 * rescue ones and raises the objective event last.
 */
#include "missions/KidnapedSceneHandler.h"

#include "missions/MissionSteps.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/spline/SplineMove.h"

namespace game {

void KidnapedSceneHandler::Start() {
  // This must come before the coroutine, which uses both references. Without a car or a victim,
  // the reference keeps whatever it already held.
  if (engine::SplineMove* car = JokerCar.get()) Anim = car->gameObject().Get<engine::Animation>();
  if (engine::SceneObject* victim = man.get()) stableAnim = victim->Get<engine::Animator>();
  StartRoutine(PlayScene());
}

engine::Routine KidnapedSceneHandler::PlayScene() {
  if (SoundManager* s = missions::Sound()) s->SetCutScene1(true);
  co_await engine::Seconds(5.f);

  if (engine::Animation* a = Anim.get()) a->SetEnabled(true);
  co_await engine::Seconds(0.4f);

  missions::SetActive(*this, man, true);
  if (engine::Animator* a = stableAnim.get()) a->SetBool("isStable", true);
  if (SoundManager* s = missions::Sound()) s->PlayDeathSound();
  co_await engine::Seconds(0.5f);

  missions::PlayClip(*this, Anim, "CarDoorClos");
  co_await engine::Seconds(4.f);

  missions::SetActive(*this, cutSceneCam, false);
  missions::SetActive(*this, pickingSpot, true);
  missions::SetActive(*this, man, false);
  // The struck man is replaced by a separate object, so later steps of the level must not rely on
  // the first one being active.
  missions::SetActive(*this, DummyMan, true);
  if (engine::SplineMove* car = JokerCar.get()) car->gameObject().SetActive(false);
  missions::PauseSource(&SoundManager::cutScene1);
  ShowLevelObjective.Raise();
}

}  // namespace game
