/*
 * Turns an effect kind into a full look for a particle system: how many particles, how fast, how
 * long they live, and how colour and size change. Adding an effect attaches a system to the
 * object, writes the preset over its defaults and restarts it if it was already playing. The
 * presets fall into one-shot bursts, loops that emit steadily, and loops with no emission of their
 * own, which stay silent until something else asks them for particles.
 */
#include "platform/render/ParticleEffects.h"

namespace engine {

// Each case writes only the fields it names, and the rest keep their current values. Stretch and
// the particle cap, for example, are set by some kinds only, so a system switched from Sparks to
// Dust would keep the stretch of 0.03. Start from a fresh system. A kind without a case changes
// nothing.
void ParticleEffects::Configure(ParticleSystem& ps, Kind kind) {
  switch (kind) {
    case Kind::Dust:  // a ring of brown dust kicked up by a landing
      ps.loop = false;
      ps.duration = 0.3f;
      // The burst gives 40 at once and the rate adds about 9 more over the 0.3 s duration (30 *
      // 0.3). The last of them fade about 1.5 s after the start.
      ps.burstCount = 40;
      ps.emissionRate = 30.f;
      ps.emitDirection = {0.f, 1.f, 0.f};
      ps.spread = 0.45f;
      ps.shapeRadius = 0.8f;
      ps.startSpeed = 2.5f;
      ps.startLifetime = 1.2f;
      ps.startSize = 0.9f;
      ps.endSizeFactor = 2.5f;
      ps.startColor = {0.62f, 0.55f, 0.45f, 0.7f};
      ps.endColor = {0.62f, 0.57f, 0.50f, 0.f};
      ps.gravity = {0.f, -1.f, 0.f};
      ps.drag = 1.5f;
      ps.additive = false;
      ps.followObject = false;
      break;
    case Kind::Explosion:  // an orange fireball that rolls up and darkens to smoke
      ps.loop = false;
      ps.duration = 0.35f;
      ps.burstCount = 50;
      ps.emissionRate = 50.f;
      ps.spread = 1.f;
      ps.shapeRadius = 0.8f;
      ps.startSpeed = 6.5f;
      ps.startLifetime = 1.f;
      ps.startSize = 2.4f;
      ps.endSizeFactor = 2.2f;
      ps.startColor = {1.f, 0.62f, 0.18f, 1.f};
      ps.endColor = {0.28f, 0.24f, 0.22f, 0.f};
      // Upward, so the fireball rises instead of falling.
      ps.gravity = {0.f, 2.f, 0.f};
      ps.drag = 2.5f;
      // Additive blending can only lighten what is behind it, so the dark grey end colour would
      // not show as smoke.
      ps.additive = false;
      ps.followObject = false;
      break;
    case Kind::Sparks:  // short bright streaks falling off a wreck
      ps.loop = true;
      ps.duration = 1.f;
      ps.burstCount = 0;
      // At 45 a second and 0.6 s of life, about 27 sparks are alive at a time.
      ps.emissionRate = 45.f;
      ps.emitDirection = {0.f, 1.f, 0.f};
      ps.spread = 0.5f;
      ps.shapeRadius = 0.3f;
      ps.startSpeed = 5.f;
      ps.startLifetime = 0.6f;
      ps.startSize = 0.12f;
      ps.endSizeFactor = 0.4f;
      ps.startColor = {1.f, 0.9f, 0.5f, 1.f};
      ps.endColor = {1.f, 0.4f, 0.1f, 0.f};
      ps.gravity = {0.f, -9.81f, 0.f};
      ps.drag = 0.2f;
      ps.additive = true;
      ps.followObject = false;
      ps.velocityStretch = 0.03f;
      break;
    case Kind::FlightFlame:  // the jet under the robot's feet, pointing down its local -Y
      ps.loop = true;
      ps.duration = 1.f;
      ps.burstCount = 0;
      ps.emissionRate = 70.f;
      ps.emitDirection = {0.f, -1.f, 0.f};
      ps.spread = 0.04f;
      ps.shapeRadius = 0.05f;
      ps.startSpeed = 6.f;
      // Speed times lifetime sets the length of the jet: 6 * 0.25 = 1.5 units, with no drag or
      // gravity to alter it.
      ps.startLifetime = 0.25f;
      ps.startSize = 0.35f;
      ps.endSizeFactor = 0.2f;
      ps.startColor = {0.6f, 0.8f, 1.f, 1.f};
      ps.endColor = {1.f, 0.45f, 0.1f, 0.f};
      ps.gravity = {0.f, 0.f, 0.f};
      ps.drag = 0.f;
      ps.additive = true;
      ps.followObject = false;
      break;
    case Kind::Shield:  // a shimmering blue shell that moves with the robot
      ps.loop = true;
      ps.duration = 1.f;
      // Steady emission keeps about 32 particles alive (40 * 0.8), so a burst of 30 shows a nearly
      // full shell from the first moment.
      ps.burstCount = 30;
      ps.emissionRate = 40.f;
      ps.spread = 1.f;
      ps.shapeRadius = 1.4f;
      // Slow enough that a particle drifts only 0.16 units in its life (0.2 * 0.8) and the shell
      // keeps its radius.
      ps.startSpeed = 0.2f;
      ps.startLifetime = 0.8f;
      ps.startSize = 0.6f;
      ps.endSizeFactor = 1.3f;
      ps.startColor = {0.3f, 0.7f, 1.f, 0.5f};
      ps.endColor = {0.3f, 0.6f, 1.f, 0.f};
      ps.gravity = {0.f, 0.f, 0.f};
      ps.drag = 0.f;
      ps.additive = true;
      ps.followObject = true;
      break;
    case Kind::MuzzleFlash:
      ps.loop = true;
      ps.burstCount = 0;
      // With no burst and no rate the loop makes nothing by itself; it stays running so that
      // particles can be asked for shot by shot. Tracer, Impact and HitSparks work the same way.
      ps.emissionRate = 0.f;
      ps.emitDirection = {0.f, 0.f, 1.f};
      ps.spread = 0.08f;
      ps.shapeRadius = 0.f;
      ps.startSpeed = 4.f;
      ps.startLifetime = 0.06f;
      ps.startSize = 0.55f;
      ps.endSizeFactor = 1.6f;
      ps.startColor = {1.f, 0.92f, 0.6f, 1.f};
      ps.endColor = {1.f, 0.5f, 0.1f, 0.f};
      ps.gravity = {0.f, 0.f, 0.f};
      ps.drag = 0.f;
      ps.additive = true;
      ps.followObject = true;
      ps.maxParticles = 40;
      break;
    // Direction, spread and radius are not set here, so they keep the system's own values.
    case Kind::Tracer:
      ps.loop = true;
      ps.burstCount = 0;
      ps.emissionRate = 0.f;
      ps.startSpeed = 160.f;
      // Sets the reach: 160 * 0.3 = 48 units in a straight line, since drag and gravity are zero.
      ps.startLifetime = 0.3f;
      ps.startSize = 0.09f;
      ps.endSizeFactor = 1.f;
      ps.startColor = {1.f, 0.88f, 0.45f, 1.f};
      // Alpha ends at 0.9, unlike the other kinds, which fade to 0: a tracer stays bright until it
      // disappears.
      ps.endColor = {1.f, 0.7f, 0.3f, 0.9f};
      ps.gravity = {0.f, 0.f, 0.f};
      ps.drag = 0.f;
      ps.additive = true;
      ps.followObject = false;
      ps.velocityStretch = 0.022f;
      ps.maxParticles = 120;
      break;
    case Kind::Impact:
      ps.loop = true;
      ps.burstCount = 0;
      ps.emissionRate = 0.f;
      ps.emitDirection = {0.f, 0.f, 1.f};  // along the object's forward: back at the shooter
      ps.spread = 0.6f;
      ps.shapeRadius = 0.1f;
      ps.startSpeed = 6.f;
      ps.startLifetime = 0.35f;
      ps.startSize = 0.07f;
      ps.endSizeFactor = 0.5f;
      ps.startColor = {1.f, 0.85f, 0.45f, 1.f};
      ps.endColor = {1.f, 0.35f, 0.05f, 0.f};
      ps.gravity = {0.f, -12.f, 0.f};
      ps.drag = 0.5f;
      ps.additive = true;
      ps.followObject = false;
      ps.velocityStretch = 0.03f;
      ps.maxParticles = 160;
      break;
    case Kind::HitSparks:
      ps.loop = true;
      ps.burstCount = 0;
      ps.emissionRate = 0.f;
      ps.emitDirection = {0.f, 1.f, 0.f};
      ps.spread = 1.f;
      ps.shapeRadius = 0.45f;
      ps.startSpeed = 5.f;
      ps.startLifetime = 0.3f;
      ps.startSize = 0.1f;
      ps.endSizeFactor = 0.4f;
      ps.startColor = {1.f, 1.f, 0.9f, 1.f};
      ps.endColor = {1.f, 0.4f, 0.2f, 0.f};
      ps.gravity = {0.f, -9.81f, 0.f};
      ps.drag = 0.8f;
      ps.additive = true;
      // These sparks move with the object that was hit, whereas those of Impact stay where they
      // were thrown.
      ps.followObject = true;
      ps.velocityStretch = 0.03f;
      ps.maxParticles = 80;
      break;
    case Kind::RocketSmoke:  // thick puffs that swell, drift up a little and fade
      ps.loop = true;
      ps.duration = 1.f;
      ps.burstCount = 0;
      ps.emissionRate = 70.f;
      ps.emitDirection = {0.f, 0.f, -1.f};
      ps.spread = 0.2f;
      ps.shapeRadius = 0.12f;
      ps.startSpeed = 1.2f;
      ps.startLifetime = 2.4f;
      ps.startSize = 0.55f;
      // Each puff grows from 0.55 to about 3 units (0.55 * 5.5), which closes the gaps between
      // puffs as the trail ages.
      ps.endSizeFactor = 5.5f;
      ps.startColor = {0.9f, 0.89f, 0.87f, 0.7f};
      ps.endColor = {0.55f, 0.55f, 0.57f, 0.f};
      ps.gravity = {0.f, 0.5f, 0.f};
      ps.drag = 1.8f;
      ps.additive = false;
      ps.followObject = false;
      // Above the roughly 168 puffs alive at a steady rate (70 * 2.4), so the cap doesn't thin the
      // trail. Raising the rate or lifetime needs this checked again.
      ps.maxParticles = 260;
      break;
    case Kind::Debris:
      ps.loop = false;
      ps.duration = 0.1f;
      ps.burstCount = 24;
      // All 24 pieces come from the burst; the short duration adds none.
      ps.emissionRate = 0.f;
      ps.emitDirection = {0.f, 1.f, 0.f};
      ps.spread = 0.7f;
      ps.shapeRadius = 0.4f;
      ps.startSpeed = 11.f;
      ps.startLifetime = 1.3f;
      ps.startSize = 0.22f;
      ps.endSizeFactor = 0.8f;
      ps.startColor = {0.16f, 0.14f, 0.13f, 1.f};
      ps.endColor = {0.1f, 0.09f, 0.09f, 0.f};
      // Without drag, a piece thrown straight up at 11 would peak after about 0.8 s (11 / 14), so
      // within its 1.3 s of life it is seen falling again.
      ps.gravity = {0.f, -14.f, 0.f};
      ps.drag = 0.3f;
      ps.additive = false;
      ps.followObject = false;
      ps.velocityStretch = 0.02f;
      break;
    case Kind::BlastSmoke:
      ps.loop = false;
      ps.duration = 0.5f;
      // About 26 puffs in all: 14 at once and 12 over the half second (24 * 0.5), so the cloud
      // keeps building after the blast.
      ps.burstCount = 14;
      ps.emissionRate = 24.f;
      ps.emitDirection = {0.f, 1.f, 0.f};
      ps.spread = 0.5f;
      ps.shapeRadius = 1.f;
      ps.startSpeed = 2.2f;
      ps.startLifetime = 1.6f;
      ps.startSize = 2.2f;
      ps.endSizeFactor = 2.6f;
      ps.startColor = {0.22f, 0.2f, 0.19f, 0.75f};
      ps.endColor = {0.35f, 0.34f, 0.34f, 0.f};
      ps.gravity = {0.f, 1.2f, 0.f};
      ps.drag = 1.2f;
      ps.additive = false;
      ps.followObject = false;
      break;
  }
}

// The returned reference is to the attached component, so a caller can adjust the preset
// afterwards. A system that is not playing after the add is configured but left stopped.
ParticleSystem& ParticleEffects::Add(SceneObject& obj, Kind kind) {
  auto& ps = obj.Add<ParticleSystem>();
  Configure(ps, kind);
  // Configured after Add: a burst the enable already fired used the defaults, so restart.
  if (ps.isPlaying()) {
    ps.Stop(true);
    ps.Play();
  }
  return ps;
}

}  // namespace engine
