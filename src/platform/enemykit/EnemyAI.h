#pragma once
// The behaviour of a shooter enemy. It stands idle until the hero (the active object tagged
// "Player", unless a target is set) comes within detectionRange; then it turns to face the
// hero, walks up to keepDistance (backing off when nearer than retreatDistance) and fires its
// NPCAttack every fireInterval while the hero is within fireRange and roughly in front. It
// loses interest beyond giveUpRange and stops for good once its CharacterDamage is dead.
// Until play has begun (PlayGate) it stands and holds fire.
// An Animator on the enemy or below it gets the walk speed and a fire trigger, for whichever
// of the named parameters its controller has.
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Core.h"

namespace engine {
class Animator;
class CharacterDamage;
}  // namespace engine

namespace engine {

class Animator;
class CharacterDamage;
class NPCAttack;

class EnemyAI : public Component {
 public:
  enum class State { Idle, Engaged, Dead };

  static constexpr const char* kEnemyTag = "Enemy";

  // Empty: the active object tagged targetTag, looked up every retargetInterval seconds.
  Ref<Transform> target{"target"};
  std::string targetTag = "Player";
  float retargetInterval = 0.5f;

  float detectionRange = 45.f;
  float giveUpRange = 60.f;
  float keepDistance = 12.f;    // ground distance it walks up to
  float retreatDistance = 5.f;  // nearer than this it steps back; 0 never
  float moveSpeed = 3.f;
  float turnSpeed = 240.f;  // degrees per second

  float fireRange = 45.f;
  float fireInterval = 1.2f;
  float firstShotDelay = 0.6f;         // after the hero is first noticed
  float fireAngle = 20.f;              // fires only while facing within this many degrees
  glm::vec3 aimOffset{0.f, 1.f, 0.f};  // aim point above the target's origin

  std::string speedParameter = "Speed";
  std::string walkParameter = "Walk";
  std::string fireParameter = "Fire";

  State state() const { return state_; }
  // Ground speed it walked at in the last update (negative while backing off).
  float currentSpeed() const { return speed_; }
  Transform* currentTarget() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  Transform* FindTarget();
  void Engage(Transform& hero, float dt);
  void Stand();
  void BecomeDead();
  void Animate(float speed, bool walking);

  State state_ = State::Idle;
  Ref<Transform> found_{"target"};
  double nextSearch_ = 0.0;
  // The enemy's own parts, looked up once instead of every frame (a street of enemies pays
  // for every lookup): an animator that is not there yet is looked for again now and then.
  Animator* OwnAnimator();
  CharacterDamage* OwnDamage();
  Ref<Animator> animator_{"animator"};
  Ref<CharacterDamage> damage_{"damage"};
  bool damageLooked_ = false;
  double nextAnimatorLook_ = -1.0;
  double nextShot_ = 0.0;
  float speed_ = 0.f;
};

}  // namespace engine
