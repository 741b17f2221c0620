#pragma once
// Emits and simulates camera-facing particles (dust, blasts, sparks, flames, the shield glow).
// The game mostly switches particle objects on and off: with playOnAwake the system starts each
// time its object becomes active and is cleared when it goes inactive. Play/Stop control it
// directly. Simulation runs in Update on scaled game time, so slow motion slows the effects too.
// Particles draw from the system's own generator, never from the game's random sequence.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

namespace engine {

class ParticleSystem : public Live<ParticleSystem> {
 public:
  struct Particle {
    glm::vec3 position;  // world space
    glm::vec3 velocity;
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
  };

  // Emission.
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1.f;       // seconds of emission per cycle
  float emissionRate = 20.f;  // particles per second while emitting
  int burstCount = 0;         // emitted at once when a cycle starts
  int maxParticles = 400;
  // Shape: particles start within shapeRadius of the object and fly along its local
  // emitDirection, spread over a cone (0 = a straight jet, 1 = every direction).
  float shapeRadius = 0.f;
  glm::vec3 emitDirection{0.f, 1.f, 0.f};
  float spread = 0.3f;
  // Per particle.
  float startLifetime = 1.f;
  float startSpeed = 2.f;
  float startSize = 0.5f;
  float endSizeFactor = 1.f;  // size at death relative to the start size
  glm::vec4 startColor{1.f};
  glm::vec4 endColor{1.f, 1.f, 1.f, 0.f};
  glm::vec3 gravity{0.f};
  float drag = 0.f;
  // Particles follow the object (shield) instead of staying where they were born (exhaust).
  bool followObject = false;
  // Added light (flames, sparks, blasts) instead of covering what is behind (dust, smoke).
  bool additive = false;
  // Seconds of its own motion a particle is drawn stretched over, as a streak along its
  // velocity (tracers, sparks, debris); 0 draws a round sprite.
  float velocityStretch = 0.f;

  void Play();
  // Stops emitting; live particles fade out unless clear is set.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  // Particles that fly from `from` straight to `to` at startSpeed and die on arrival (tracer
  // rounds); the system's own position and cone play no part.
  void EmitToward(const glm::vec3& from, const glm::vec3& to, int count = 1);
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of a particle at its present age.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Next();  // [0, 1)
  glm::vec3 RandomDirection(const glm::vec3& axis);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.f;
  float emitDebt_ = 0.f;
  glm::vec3 lastOrigin_{0.f};
  std::uint32_t rng_ = 0;
};

}  // namespace engine
