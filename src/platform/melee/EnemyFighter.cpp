#include "platform/melee/EnemyFighter.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "platform/core/GroundGrid.h"
#include "platform/enemykit/GroundMotion.h"

namespace engine {

namespace {

// Where every enemy fighter stands, for keeping apart: filed at the first look of a frame, then
// each fighter refiles itself after it walks, so a later fighter of the same frame sees it
// where it went, as a walk over every fighter would. Fighters move themselves in their Update;
// whatever else moves one (physics, a script) does so between frames. Joining or leaving the
// list (and a test's reset, which leaves it) files everyone afresh at the next look.
struct Crowd {
  GroundGrid grid;
  std::vector<EnemyFighter*> members;  // the live list's order when filed
  std::uint64_t frame = std::numeric_limits<std::uint64_t>::max();
  bool stale = true;
  std::vector<std::size_t> near;

  bool current() const {
    return !stale && frame == Time::frameCount() &&
           members.size() == LiveList<EnemyFighter>::Count();
  }
};

Crowd& TheCrowd() {
  static Crowd crowd;
  return crowd;
}

}  // namespace

EnemyFighter::EnemyFighter() {
  playerSide = false;
  maxHealth = 60.f;
  moveSpeed = 2.8f;
  punchDamage = 8.f;
  punchCooldown = 1.1f;
  punchImpactDelay = 0.35f;
}

void EnemyFighter::Awake() {
  MeleeCharacter::Awake();
  if (gameObject().CompareTag("Untagged")) gameObject().SetTag(kEnemyTag);
}

MeleeCharacter* EnemyFighter::currentTarget() const {
  MeleeCharacter* t = target.get() ? target.get() : found_.get();
  if (!t || t->isDead() || !t->gameObject().activeInHierarchy()) return nullptr;
  return t;
}

MeleeCharacter* EnemyFighter::FindTarget() {
  if (MeleeCharacter* t = currentTarget()) return t;
  // A target that was set but is dead or inactive is not replaced by searching for another.
  if (target.get()) return nullptr;
  if (Time::time() < nextSearch_) return nullptr;
  nextSearch_ = Time::time() + retargetInterval;
  found_ = nullptr;
  for (SceneObject* o : Scene::FindAllWithTag(targetTag)) {
    for (MeleeCharacter* c : o->GetAll<MeleeCharacter>()) {
      if (c->playerSide != playerSide && !c->isDead()) {
        found_ = c;
        return c;
      }
    }
  }
  return nullptr;
}

void EnemyFighter::TrackPresence(bool present) {
  LivePresent::TrackPresence(present);
  TheCrowd().stale = true;
}

void EnemyFighter::Refile() const {
  Crowd& crowd = TheCrowd();
  if (crowd.current()) crowd.grid.Move(crowdIndex_, transform().position());
}

glm::vec3 EnemyFighter::Separation() const {
  Crowd& crowd = TheCrowd();
  if (!crowd.current()) {
    const auto& all = LiveList<EnemyFighter>::All();
    float side = 0.f;
    for (const EnemyFighter* f : all) side = std::max(side, f->personalSpace);
    crowd.grid.Reset(side * 0.5f);
    crowd.members = all;
    for (std::size_t i = 0; i < all.size(); ++i) {
      crowd.grid.Add(all[i]->transform().position());
      all[i]->crowdIndex_ = i;
    }
    crowd.frame = Time::frameCount();
    crowd.stale = false;
  }
  glm::vec3 push(0.f);
  const glm::vec3 here = transform().position();
  crowd.grid.Move(crowdIndex_, here);
  crowd.grid.Near(here, personalSpace, crowd.near);
  for (std::size_t i : crowd.near) {
    EnemyFighter* other = crowd.members[i];
    if (other == this || other->isDead()) continue;
    const glm::vec3 away = GroundMotion::Flat(here - crowd.grid.position(i));
    const float d = glm::length(away);
    if (d < 1e-4f || d >= personalSpace) continue;
    push += away / d * (1.f - d / personalSpace);
  }
  return push;
}

void EnemyFighter::Update() {
  if (isDead()) return;
  const float dt = Time::deltaTime();
  // Before the player has read the objective nobody is in the fight yet.
  MeleeCharacter* foe = PlayGate::begun() ? FindTarget() : nullptr;
  const glm::vec3 to =
      foe ? GroundMotion::Flat(foe->transform().position() - transform().position())
          : glm::vec3(0.f);
  const float distance = glm::length(to);
  if (!foe || (!engaged_ && distance > detectionRange)) {
    engaged_ = false;
    Walk(glm::vec3(0.f), dt);  // stands: nothing to refile
    return;
  }
  engaged_ = true;
  if (distance > attackRange) {
    Walk(to / distance + Separation(), dt);
    Refile();
    return;
  }
  // In reach: stand, face the foe and throw punches as the cooldown allows.
  Walk(Separation() * 0.5f, dt);
  Refile();
  GroundMotion::TurnTowards(transform(), to, turnSpeed * dt);
  if (CanPunch()) Punch();
}

}  // namespace engine
