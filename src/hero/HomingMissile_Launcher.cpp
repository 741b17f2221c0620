/*
 * Start gathers the candidates and sends the missile off on its first tween, while LateUpdate
 * keeps choosing the target. When that tween ends, onCompletePart1 reads the latest choice and
 * starts the second tween. A collision then raises the event for an enemy and spawns the
 * explosion.
 */
#include "hero/HomingMissile_Launcher.h"

#include <glm/geometric.hpp>

#include "platform/physics/Collision.h"
#include "platform/tween/Tween.h"

namespace game {

void HomingMissile_Launcher::Awake() {
  // The tween finds its callback by this string, so it must match the one Start passes to MoveTo.
  Expose("onCompletePart1", &HomingMissile_Launcher::onCompletePart1);
}

void HomingMissile_Launcher::Start() {
  enemiesInScene.clear();
  for (auto* e : engine::Scene::FindAllWithTag("Enemy")) enemiesInScene.emplace_back(e);
  rocketLauncher = engine::Scene::FindWithTag("Launcher");
  noTarget = engine::Scene::FindWithTag("RocketDistraction");
  ChooseTarget();

  // First leg: ten-odd units along the world's Z axis from the launcher, nearly level.
  const glm::vec3 l = rocketLauncher->transform().position();
  // Frame time shrinks the sideways and upward offsets but not the forward one: at 1/60 s, x
  // shifts by about 0.17 while z gains the full r2.
  const float dt = engine::Time::deltaTime();
  const float r1 = static_cast<float>(engine::Random::Range(10, 13));
  const float r2 = static_cast<float>(engine::Random::Range(10, 12));
  engine::Tween::MoveTo(gameObject(), glm::vec3(l.x + dt * 10.f, l.y + dt * r1, l.z + r2),
                        kFirstLegTime, "onCompletePart1");
}

// Later choices still update closestTarget during the second leg, but that flight keeps its end
// point.
void HomingMissile_Launcher::LateUpdate() { ChooseTarget(); }

void HomingMissile_Launcher::ChooseTarget() {
  if (!enemiesInScene.empty() && enemiesInScene.front().get()) {
    closestTarget = GetClosestEnemy();
    enemyFound = true;
  } else {
    closestTarget = noTarget;
  }
}

// Measures from the launcher, not from the missile, and returns null when no listed enemy is left.
engine::SceneObject* HomingMissile_Launcher::GetClosestEnemy() {
  const glm::vec3 from = rocketLauncher->transform().position();
  float best = 0.f;
  engine::SceneObject* winner = nullptr;
  for (const auto& entry : enemiesInScene) {
    engine::SceneObject* e = entry.get();
    if (!e) continue;  // removed since the missile was made
    const glm::vec3 d = e->transform().position() - from;
    const float sq = glm::dot(d, d);
    // The first live enemy is taken whatever best holds. Squared lengths keep the order without a
    // root: 3 and 5 units compare as 9 and 25. A tie keeps the earlier entry.
    if (!winner || sq < best) {
      best = sq;
      winner = e;
    }
  }
  temp = winner;
  return winner;
}

void HomingMissile_Launcher::onCompletePart1() {
  // The target point is taken now; the missile does not follow a target that moves on.
  const glm::vec3 target = closestTarget->transform().position();
  transform().LookAt(target);
  engine::Tween::MoveTo(gameObject(), target, kSecondLegTime);
}

void HomingMissile_Launcher::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Enemy"))
    ApplyDamage(collision.gameObject);
  CreateExplosion();
}

void HomingMissile_Launcher::ApplyDamage(engine::SceneObject* enemy) {
  RocketFired.Raise(enemy, this);
}

void HomingMissile_Launcher::CreateExplosion() {
  if (!explosion) throw engine::MissingReference("explosion");
  engine::Scene::Instantiate(explosion, transform().position(), transform().rotation());
}

void HomingMissile_Launcher::DestroyMissile() { engine::Scene::Destroy(gameObject()); }

}  // namespace game
