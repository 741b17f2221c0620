/*
 * OnEnable launches a coroutine that lets physics drop the man, waits for the fall and then hands
 * over to the rescue objects. The objective event follows about five seconds after enabling, even
 * if there is no man to push.
 */
#include "missions/PushPerson_RoofTop.h"

#include "missions/MissionSteps.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void PushPerson_RoofTop::OnEnable() { StartRoutine(PlayScene()); }

engine::Routine PushPerson_RoofTop::PlayScene() {
  co_await engine::Seconds(kBeforePush);
  if (engine::SceneObject* m = man.get()) {
    if (auto* a = m->Get<engine::Animator>()) a->SetEnabled(true);
    if (auto* body = m->Get<engine::Rigidbody>()) {
      // A kinematic body ignores gravity, so both settings are needed before he can fall.
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
    }
  } else {
    engine::Log::Warning("PushPerson_RoofTop on '" + gameObject().name() +
                         "': no man; the fall is skipped");
  }
  co_await engine::Seconds(kFallSeconds);
  missions::SetActive(*this, cutscene_camera, false);
  missions::SetActive(*this, pickingSpot, true);
  missions::SetActive(*this, DummyMan, true);
  ShowLevelObjective.Raise();
}

}  // namespace game
