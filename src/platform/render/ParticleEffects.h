#pragma once
// The game's stock particle looks, so every scene's dust or blast looks the same.
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

class ParticleEffects {
 public:
  enum class Kind { Dust, Explosion, Sparks, FlightFlame, Shield };

  // Sets the emission and looks of ps for that kind (it keeps playOnAwake as it is).
  static void Configure(ParticleSystem& ps, Kind kind);
  // Adds a configured system to obj.
  static ParticleSystem& Add(SceneObject& obj, Kind kind);
};

}  // namespace engine
