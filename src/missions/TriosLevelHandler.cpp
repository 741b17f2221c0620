#include "missions/TriosLevelHandler.h"

#include "level/LevelHandler.h"
#include "missions/MissionSteps.h"
#include "platform/anim/Animation.h"
#include "platform/spline/SplineMove.h"
#include "platform/ui/Image.h"

namespace game {

void TriosLevelHandler::Awake() {
  Expose("ShowCriminals", &TriosLevelHandler::ShowCriminals);
  Expose("ShowPickingPosition", &TriosLevelHandler::ShowPickingPosition);
}

void TriosLevelHandler::OnEnable() { StartRoutine(PlayOpening()); }

void TriosLevelHandler::RunAway(std::size_t child) {
  engine::SceneObject* group = dummyCriminals.get();
  // An unset group is handled like a missing child: a warning, and the opening carries on without
  // that runner.
  engine::SceneObject* runner = group ? group->child(child) : nullptr;
  if (!runner) {
    engine::Log::Warning("TriosLevelHandler on '" + gameObject().name() +
                         "': dummyCriminals has no child " + std::to_string(child) +
                         "; it does not run");
    return;
  }
  if (auto* mover = runner->Get<engine::SplineMove>()) mover->StartMove();
  if (auto* animation = runner->Get<engine::Animation>()) animation->Play("run");
}

engine::Routine TriosLevelHandler::PlayOpening() {
  missions::HeistCutSceneSound(true);
  missions::SetActive(*this, realCriminals, false);
  missions::SetActive(*this, dummyCriminals, true);
  missions::SetActive(*this, cutSceneCam, true);
  co_await engine::Seconds(delayTime - kDelayOffset);

  engine::SceneObject* civilians = dummyCivilians.get();
  engine::SceneObject* victim = civilians ? civilians->child(0) : nullptr;
  if (auto* animation = victim ? victim->Get<engine::Animation>() : nullptr)
    animation->Play("GotShot");
  co_await engine::Seconds(kShotSeconds);

  RunAway(0);
  RunAway(1);
  co_await engine::Seconds(kRunSeconds);

  missions::SetActive(*this, cutSceneCam, false);
  missions::SetActive(*this, dummyCriminals, false);
  missions::SetActive(*this, dummyCivilians, false);
  missions::SetActive(*this, pickingPosition1, true);
  missions::SetActive(*this, realCivilian, true);
  missions::HeistCutSceneSound(false);
  // Above the ordinary levels nobody else announces where the first civilian lies, and the hub
  // needs the point to set the robot down beside them.
  if (engine::SceneObject* first = pickingPosition1.get())
    SetPickUpPosition.Raise(&first->transform());
  ShowLevelObjective.Raise();
}

void TriosLevelHandler::ShowCriminals() {
  // Fade runs on its own as a routine, so the criminals and the civilian are switched on without
  // waiting for the screen to go black.
  StartRoutine(Fade());
  missions::SetActive(*this, realCivilian2, true);
  missions::SetActive(*this, realCriminals, true);
  // The fight starts now, so the kill target is announced now.
  if (LevelHandler* levels = LevelHandler::instance.get()) levels->AnnounceTargets();
}

void TriosLevelHandler::ShowPickingPosition() {
  missions::SetActive(*this, pickingPosition2, true);
}

engine::Routine TriosLevelHandler::Fade() {
  engine::Image& image = blackImage.Require();
  const float step = missions::FadeAmount(*this, fadeAmount, fadeDelay);
  image.gameObject().SetActive(true);
  temp.a = 0.f;
  image.color = temp;
  co_await engine::Seconds(kFadeStartSeconds);
  // Both loops watch temp.a, which only FadeStep changes inside them, so step must be above zero
  // or the fade never ends.
  while (temp.a <= missions::kFadeInEnd) {
    missions::FadeStep(image, temp, step);
    co_await engine::Seconds(fadeDelay);
  }
  // Both events go out between the two fades, so whatever their listeners move changes while the
  // picture is covered.
  OnExitPickingPosition.Raise();
  if (engine::SceneObject* second = pickingPosition2.get())
    SetPickUpPosition.Raise(&second->transform());
  co_await engine::Seconds(kBlackSeconds);
  while (temp.a >= missions::kFadeOutEnd) {
    missions::FadeStep(image, temp, -step);
    co_await engine::Seconds(fadeDelay);
  }
  image.gameObject().SetActive(false);
}

}  // namespace game
