#pragma once
// The game's stock particle looks, so every scene's dust or blast looks the same.
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

class ParticleEffects {
 public:
  // The weapon looks (MuzzleFlash, Tracer, Impact, HitSparks) emit only when told to (Emit,
  // EmitToward); the others run by themselves once their object is active.
  enum class Kind {
    Dust,
    Explosion,
    Sparks,
    FlightFlame,
    Shield,
    MuzzleFlash,  // a bright burst at a barrel's end, one shot at a time
    Tracer,       // glowing rounds flying to where the shot lands
    Impact,       // sparks and grit thrown off where rounds hit
    HitSparks,    // white-hot sparks off the robot's armour when it is hit
    RocketSmoke,  // the grey trail a rocket leaves
    Debris,       // dark chunks a blast throws out, falling back
    BlastSmoke,   // the dark cloud that stays after a blast
  };

  // Sets the emission and looks of ps for that kind (it keeps playOnAwake as it is).
  static void Configure(ParticleSystem& ps, Kind kind);
  // Adds a configured system to obj.
  static ParticleSystem& Add(SceneObject& obj, Kind kind);
};

}  // namespace engine
