#include "missions/Pedestrian.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "hero/MiniGun_FireScript_Handler.h"

namespace game {

std::vector<Pedestrian*>& Pedestrian::Live() {
  static std::vector<Pedestrian*> live;
  return live;
}

void Pedestrian::OnEnable() {
  Live().push_back(this);
  MiniGun_FireScript_Handler::GunBulletsFired.Add(this, &Pedestrian::HeardGunfire);
}

void Pedestrian::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  MiniGun_FireScript_Handler::GunBulletsFired.Remove(this, &Pedestrian::HeardGunfire);
  fleeing_ = false;
}

void Pedestrian::Alarm(const glm::vec3& at, float radius) {
  // Copied: a flee may switch a person's path, never the list, but stay safe against it.
  const std::vector<Pedestrian*> live = Live();
  for (Pedestrian* p : live) {
    const glm::vec3 d = p->transform().position() - at;
    if (glm::dot(d, d) <= radius * radius) p->Flee(at);
  }
}

void Pedestrian::HeardGunfire(engine::SceneObject* target) {
  if (!target) return;
  const glm::vec3 at = target->transform().position();
  const glm::vec3 d = transform().position() - at;
  if (glm::dot(d, d) <= hearing * hearing) Flee(at);
}

void Pedestrian::Flee(const glm::vec3& from) {
  engine::SplineMove& move = *walker;
  glm::vec3 toDanger = from - transform().position();
  toDanger.y = 0.f;
  // Running towards the danger along the loop: turn round and run the other way.
  if (glm::dot(transform().forward(), toDanger) > 0.f) TurnRound();
  move.ChangeSpeed(fleeSpeed);
  fleeing_ = true;
  if (IsRoutineRunning(calm_)) StopRoutine(calm_);
  calm_ = StartRoutine(CalmDown());
}

void Pedestrian::TurnRound() {
  engine::SplineMove& move = *walker;
  engine::PathManager* back = wayBack.get();
  if (!back) return;
  const int n = static_cast<int>(back->count());
  if (n == 0) return;
  // Heading for waypoint t of this loop means coming from t - 1, which is waypoint n - t of the
  // loop walked backwards.
  const int next = (n - move.targetWaypoint()) % n;
  engine::PathManager* current = way.get();
  way = back;
  wayBack = current;
  move.pathContainer = back;
  move.moveToPath = true;
  move.StartMove(next);
}

engine::Routine Pedestrian::CalmDown() {
  co_await engine::Seconds(calmAfter);
  fleeing_ = false;
  if (engine::SplineMove* move = walker.get()) move->ChangeSpeed(walkSpeed);
}

}  // namespace game
