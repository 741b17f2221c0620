#pragma once
// An enemy's gun. Each shot is a ray from the muzzle: the first collider it meets outside the
// enemy itself takes the shot, with a damage drawn between `damage` and twice that. A hit on
// the hero (tagged "Player" and carrying the hero's vitals) is announced as ConsumePlayerHealth,
// unless the game's shield hook says the shield took it. The fire sound plays for every shot,
// hit or miss.
//
// The game plugs in through static hooks, because this kit cannot see game code:
// - shieldHook: asked once per shot that hits the hero; returns true when the shield absorbed
//   it (and drains the shield itself), false to let the damage through.
// - fireSoundHook: called once per shot.
// - heroVitalsHook: tells whether a hit object tagged "Player" carries the hero's vitals; when
//   unset the tag alone decides.
// Hooks should capture nothing that dies with a scene (use the game's static instances).
#include <functional>
#include <glm/vec3.hpp>

#include "platform/core/Core.h"
#include "platform/core/Signal.h"
#include "platform/physics/Physics.h"

namespace engine {

class NPCAttack : public Component {
 public:
  using ConsumeHealth = void(float damage);
  static inline Event<ConsumeHealth> ConsumePlayerHealth{"NPCAttack", "ConsumePlayerHealth"};
  // Where the shot behind the latest ConsumePlayerHealth left its gun, set before the raise:
  // listeners that show where the hit came from read it during the raise.
  static inline glm::vec3 lastHeroHitOrigin{0.f};

  static inline std::function<bool()> shieldHook;
  static inline std::function<void()> fireSoundHook;
  static inline std::function<bool(SceneObject& hit)> heroVitalsHook;
  static void ResetHooks();

  static constexpr const char* kHeroTag = "Player";

  // The least damage of one shot; each hit draws between this and twice it.
  float damage = 4.f;
  float range = 80.f;
  // Half-angle, in degrees, of the cone that aimed shots scatter in.
  float spread = 2.5f;
  LayerMask hitMask = Physics::kDefaultRaycastLayers;
  // Where shots leave; without one, muzzleOffset from the enemy's own object (local space).
  Ref<Transform> muzzle{"muzzle"};
  glm::vec3 muzzleOffset{0.f, 1.4f, 0.f};
  // Every shot, for its looks: the muzzle and where the round stopped (what it hit, else the
  // end of its range).
  Signal<glm::vec3, glm::vec3> onFired;

  // What one shot did. The object pointer is valid during the frame of the shot only.
  struct Shot {
    bool hit = false;  // a collider outside the shooter took the shot
    SceneObject* object = nullptr;
    glm::vec3 point{0.f};
    float damage = 0.f;     // drawn for every hit
    bool hitHero = false;   // the hit was on the hero and someone listens for it
    bool absorbed = false;  // the shield took it
    bool raised = false;    // ConsumePlayerHealth was raised with `damage`
  };

  // Aims at a point, scattered within `spread`, and fires.
  Shot FireAt(const glm::vec3& targetPoint);
  // Fires exactly along a direction from the muzzle.
  Shot FireAlong(const glm::vec3& direction);

  glm::vec3 MuzzlePosition() const;
  // The enemy this gun belongs to: the nearest object up the hierarchy with enemy damage or AI.
  SceneObject& Shooter() const;

  int shotsFired() const { return shotsFired_; }

 private:
  Shot Resolve(const glm::vec3& origin, const glm::vec3& direction);
  bool CarriesHeroVitals(SceneObject& hit) const;
  int shotsFired_ = 0;
};

}  // namespace engine
