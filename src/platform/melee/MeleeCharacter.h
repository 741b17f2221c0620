#pragma once
// A hand-to-hand fighter of the fighting levels: health, punches and death. The player's
// fighter (MeleeFighter) and the enemy fighters (EnemyFighter) build on it. A punch winds up
// for punchImpactDelay and then lands on the nearest living fighter of the other side within
// punchRange and punchAngle of where this one faces. At zero health the fighter dies: onDead is
// invoked exactly once and nothing moves or punches it any more.
// An Animator on the fighter or below it gets, for whichever exist in its controller, the
// float speedParameter, the triggers punchParameter and hitParameter and the bool
// deadParameter.
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/LiveList.h"

namespace engine {

class Animator;

class MeleeCharacter : public LivePresent<MeleeCharacter> {
 public:
  float maxHealth = 100.f;
  // Starts at maxHealth when the fighter wakes, unless set lower before.
  float health = -1.f;
  // Which side it fights for: punches only land on fighters of the other side.
  bool playerSide = false;

  float moveSpeed = 3.5f;
  float turnSpeed = 540.f;  // degrees per second
  float punchDamage = 10.f;
  float punchRange = 1.8f;
  float punchAngle = 60.f;         // half-angle of the cone a punch reaches
  float punchImpactDelay = 0.25f;  // wind-up before the blow lands
  float punchCooldown = 0.6f;      // from one punch's start to the next

  std::string speedParameter = "Speed";
  std::string punchParameter = "Punch";
  std::string hitParameter = "Hit";
  std::string deadParameter = "Dead";

  // Scene-bound: invoked once, when the fighter dies.
  Signal<> onDead;
  // Scene-bound: health as a fraction of maxHealth after every change (a health bar).
  Signal<float> onHealthChanged;
  // Scene-bound, for the looks and sounds of a fight: a punch is thrown (its wind-up begins),
  // and a punch of this fighter lands on the victim given.
  Signal<> onPunchThrown;
  Signal<MeleeCharacter*> onPunchLanded;

  bool isDead() const { return dead_; }
  float normalizedHealth() const;
  bool punching() const { return punching_; }
  int punchesLanded() const { return punchesLanded_; }

  // Takes health off; ignored (false) once dead or for amounts that are not positive.
  bool ApplyDamage(float amount, Transform* attacker = nullptr);
  // Starts a punch; false while dead, still winding up or cooling down.
  bool Punch();
  bool CanPunch() const;

  void Awake() override;
  void OnDisable() override;

 protected:
  // Walks along a ground direction (length 0..1 scales the speed) and turns to face it.
  void Walk(const glm::vec3& direction, float dt);
  void Animate(float speed);
  Animator* animator() const;
  // The nearest living fighter of the other side that a punch from here would reach.
  MeleeCharacter* PunchTarget() const;

 private:
  Routine PunchRoutine();
  void Die();

  bool dead_ = false;
  bool punching_ = false;
  double nextPunch_ = -1.0;
  int punchesLanded_ = 0;
  RoutineId punchRoutine_{};
};

}  // namespace engine
