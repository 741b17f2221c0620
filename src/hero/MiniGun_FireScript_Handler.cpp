#include "hero/MiniGun_FireScript_Handler.h"

#include <glm/geometric.hpp>

#include "hero/HeroCtrl.h"
#include "hero/HeroSound.h"
#include "hero/ShakeCamera.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Physics.h"

namespace game {

namespace {

// The robot carrying the gun (or the gun itself when it stands alone).
engine::SceneObject& CarrierOf(engine::SceneObject& gun) {
  if (auto* hero = gun.GetInParent<HeroCtrl>()) return hero->gameObject();
  return gun;
}

engine::Animation& BarrelOf(engine::SceneObject& gun) {
  auto* anim = gun.Get<engine::Animation>();
  if (!anim) throw engine::MissingReference("gun_object's Animation");
  return *anim;
}

}  // namespace

void MiniGun_FireScript_Handler::fireButton_State(bool temp) { gunStartFiring = temp; }

void MiniGun_FireScript_Handler::ApplyDamage(engine::SceneObject* enemyObject) {
  if (!stopping) GunBulletsFired.Raise(enemyObject);
}

void MiniGun_FireScript_Handler::LateUpdate() {
  engine::SceneObject* end = gameObject().child(0);
  if (!end) throw engine::MissingReference("aim line end (first child)");
  AimWithView();
  const glm::vec3 from = startPosition->position();
  const glm::vec3 to = end->transform().position();
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-6f) return;

  // The gun sits on the robot; the robot's own body is never the target.
  engine::SceneObject& robot = CarrierOf(gameObject());
  const auto h = engine::Physics::RaycastIgnoring(robot, from, d / length, length);
  aimPoint = h && h->object ? h->point : to;
  aimOnSurface = h && h->object;
  if (!h || !h->object) return;  // open sky: everything keeps its last state
  hit = *h;
  engine::SceneObject* target = h->object;

  if (!target->CompareTag("Enemy")) {
    greenCrossHair->SetActive(true);
    redCrossHair->SetActive(false);
    isTargetLocked = false;
    scanner->SetActive(false);
    targetLocked->SetActive(false);
    // The next enemy needs a full lock-on of its own.
    StopRoutine(lockOnRoutine_);
    lockOnRoutine_ = 0;
    onceAgain = false;
    once = false;
    firing = false;
    stopping = true;
    HeroSound::SetMiniGunFired(false);
    StopBarrel();
    return;
  }

  engine::Animation& barrel = BarrelOf(*gun_object);
  if (!barrel.isPlaying()) barrel.Play();
  if (!isTargetLocked) {
    if (!onceAgain) {
      onceAgain = true;
      lockOnRoutine_ = StartRoutine(LockOn());
    }
    return;
  }
  if (!cam->isShakeRunning) {
    cam->shakeIntensity = kShakeIntensity;
    cam->DoShake();
  }
  greenCrossHair->SetActive(false);
  redCrossHair->SetActive(true);
  firing = true;
  stopping = false;
  if (!once) {
    once = true;
    if (!IsRoutineRunning(shellRoutine_)) shellRoutine_ = StartRoutine(EjectShells());
  }
  HeroSound::SetMiniGunFired(true);
  ApplyDamage(target);
}

void MiniGun_FireScript_Handler::AimWithView() {
  engine::Transform* view = aimCamera.get();
  engine::SceneObject* end = gameObject().child(0);
  if (!view || !end) return;
  const HeroCtrl* hero = gameObject().GetInParent<HeroCtrl>();
  if (!hero) return;
  // The gun rides on the animated body, so its rest is kept relative to the robot itself: a
  // breathing chest or a swinging walk never tilts the aim.
  const glm::quat heroRotation = hero->transform().rotation();
  if (!hasRestRotation_) {
    restRotation_ = glm::inverse(heroRotation) * transform().rotation();
    hasRestRotation_ = true;
  }
  if (!hero->PlayerState()) {
    transform().SetRotation(heroRotation * restRotation_);  // on foot: where the robot faces
    return;
  }
  // In flight the line goes through what sits under the view's centre, or through the point the
  // view looks at as far away as the gun reaches.
  const glm::vec3 gun = transform().position();
  const glm::vec3 eye = view->position();
  const glm::vec3 look = view->forward();
  const float range = glm::length(end->transform().localPosition()) + glm::distance(eye, gun);
  const auto seen = engine::Physics::RaycastIgnoring(hero->gameObject(), eye, look, range);
  const glm::vec3 target = seen ? seen->point : eye + look * range;
  if (glm::distance(target, gun) < 1e-3f) return;
  transform().LookAt(target);
}

void MiniGun_FireScript_Handler::StopBarrel() { BarrelOf(*gun_object).Stop(); }

engine::Routine MiniGun_FireScript_Handler::LockOn() {
  scanner->SetActive(true);
  co_await engine::Seconds(kLockOnTime);
  scanner->SetActive(false);
  targetLocked->SetActive(true);
  isTargetLocked = true;
  onceAgain = false;
  lockOnRoutine_ = 0;
}

engine::Routine MiniGun_FireScript_Handler::EjectShells() {
  for (;;) {
    co_await engine::Seconds(kShellInterval);
    if (!firing) co_return;
    if (!emptyshells) throw engine::MissingReference("emptyshells");
    engine::Transform& spawn = emptyShellSpawn_location->transform();
    engine::Scene::Instantiate(emptyshells, spawn.position(), spawn.rotation());
  }
}

}  // namespace game
