/*
 * Plays a fixed scene of about four seconds (1 + 0.5 + 0.5 + 2) as a coroutine launched by Start,
 * then raises the objective event. PlayTerrorist supplies the attacker's clips, while the victim's
 * animator is looked up once at the beginning and enabled half a second into the attack.
 */
#include "missions/BeatingInnocenthandler.h"

#include "missions/MissionLevel.h"
#include "missions/MissionSteps.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace game {

void BeatingInnocenthandler::Start() { StartRoutine(PlayScene()); }

void BeatingInnocenthandler::PlayTerrorist(const char* clip) {
  // The reference stays empty when there is no terrorist; PlayClip then logs it under this name
  // and carries on.
  engine::Ref<engine::Animation> animation{"terrorist's animation"};
  if (engine::SceneObject* t = terrorist.get()) animation = t->Get<engine::Animation>();
  missions::PlayClip(*this, animation, clip);
}

engine::Routine BeatingInnocenthandler::PlayScene() {
  if (engine::SceneObject* victim = man.get()) Anim = victim->Get<engine::Animator>();
  co_await engine::Seconds(1.f);

  missions::SetActive(*this, cutSceneCam, true);
  // Other levels leave this camera untouched, both here and when the scene ends.
  if (missions::IsFightingLevel()) missions::SetActive(*this, thirdPersonCamera, false);
  PlayTerrorist("attack 1");
  co_await engine::Seconds(0.5f);

  if (engine::Animator* a = Anim.get()) a->SetEnabled(true);
  co_await engine::Seconds(0.5f);

  PlayTerrorist("idle");
  co_await engine::Seconds(2.f);

  missions::SetActive(*this, terrorist, false);
  missions::SetActive(*this, terrorist1, false);
  missions::SetActive(*this, pickingSpot, true);
  if (missions::IsFightingLevel()) missions::SetActive(*this, thirdPersonCamera, true);
  missions::SetActive(*this, cutSceneCam, false);
  ShowLevelObjective.Raise();
}

}  // namespace game
