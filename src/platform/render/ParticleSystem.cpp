/*
 * Keeps a list of world-space particles that emission appends to and Simulate ages, moves and
 * removes. Update drives it each frame: live particles move first, then new ones are born, so a
 * newborn is not moved until the next step. Playing and emitting are separate states, because a
 * finished one-shot counts as playing until its last particle dies. Colour and size are not stored
 * over time but computed from age on request.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

float ParticleSystem::Next() {
  // Zero marks an unseeded generator, and xorshift could never leave it, so the low bit is forced
  // on.
  if (rng_ == 0) rng_ = static_cast<std::uint32_t>(instanceId() * 2654435761u) | 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(rng_ & 0xffffffu) / 16777216.f;
}

glm::vec3 ParticleSystem::RandomDirection(const glm::vec3& axis) {
  // Uniform on the spherical cap around axis whose size spread sets.
  const float s = std::clamp(spread, 0.f, 1.f);
  // Equal steps in the cosine cover equal areas of a sphere. A spread of 0.5 gives cosMax 0, a
  // half sphere, and 1 gives -1, the whole sphere.
  const float cosMax = 1.f - 2.f * s;
  const float z = 1.f - Next() * (1.f - cosMax);
  const float phi = glm::two_pi<float>() * Next();
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  const glm::vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  // A helper nearly parallel to the axis would make the cross product vanish, so a steep axis uses
  // X instead.
  const glm::vec3 helper = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, a));
  const glm::vec3 w = glm::cross(a, u);
  return a * z + u * (r * std::cos(phi)) + w * (r * std::sin(phi));
}

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.f;
  emitDebt_ = 0.f;
  // Without this, the first step would count movement made before the start and shift following
  // particles by it.
  lastOrigin_ = transform().position();
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::vec3 axis = t.TransformDirection(emitDirection);
  const float scale = std::max({t.lossyScale().x, t.lossyScale().y, t.lossyScale().z, 0.f});
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    const glm::vec3 dir = RandomDirection(axis);
    p.position = origin;
    if (shapeRadius > 0.f) {
      // Anywhere in the ball of the shape, whatever the cone.
      const float z = 2.f * Next() - 1.f, phi = glm::two_pi<float>() * Next();
      const float r = std::sqrt(std::max(0.f, 1.f - z * z));
      const glm::vec3 offset{r * std::cos(phi), z, r * std::sin(phi)};
      // The cube root spreads births evenly through the ball's volume, where a plain random radius
      // would crowd the centre.
      p.position = origin + offset * shapeRadius * std::cbrt(Next()) * (scale > 0.f ? scale : 1.f);
    }
    p.velocity = dir * startSpeed * (0.75f + 0.5f * Next());
    p.lifetime = std::max(startLifetime * (0.8f + 0.4f * Next()), 0.01f);
    p.size = startSize * (0.8f + 0.4f * Next()) * (scale > 0.f ? scale : 1.f);
    particles_.push_back(p);
  }
}

void ParticleSystem::EmitToward(const glm::vec3& from, const glm::vec3& to, int count) {
  const glm::vec3 d = to - from;
  const float distance = glm::length(d);
  const float speed = std::max(startSpeed, 1e-3f);
  if (distance < 1e-4f) return;
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    // Rounds of one burst leave a little apart along the line.
    p.position = from + d * (0.04f * Next());
    p.velocity = d / distance * speed;
    // Measured from the shifted start, so each round still expires at the target.
    p.lifetime = std::max(glm::length(to - p.position) / speed, 0.01f);
    p.size = startSize * (0.8f + 0.4f * Next());
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that a NaN step is rejected too.
  if (!(dt > 0.f)) return;
  const glm::vec3 origin = transform().position();
  const glm::vec3 moved = origin - lastOrigin_;
  lastOrigin_ = origin;
  // Age and move the live particles.
  const float keep = drag > 0.f ? std::exp(-drag * dt) : 1.f;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    if (followObject) p.position += moved;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!emitting_) return;
  cycleTime_ += dt;
  emitDebt_ += std::max(emissionRate, 0.f) * dt;
  // The fraction carries over: at 45 per second and 60 steps per second the debt grows by 0.75,
  // giving 0, 1, 1, 1 births over four steps.
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  if (cycleTime_ >= std::max(duration, 0.001f)) {
    if (loop) {
      // Keeps the overrun for the next cycle. A step longer than several cycles still fires one
      // burst.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 0.001f));
      if (burstCount > 0) Emit(burstCount);
    } else {
      emitting_ = false;
    }
  }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return startColor + (endColor - startColor) * t;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return p.size * (1.f + (endSizeFactor - 1.f) * t);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) {
    // Forces Play past its early return so that enabling starts a fresh cycle.
    playing_ = false;
    Clear();
    Play();
  }
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
