/*
 * Steps the engine through simulated time and checks particle counts, play states and trail
 * points. The particle tests change a live component, run the clock and compare the count with
 * rate times time. The trail tests move an object frame by frame, so that speed times trail time
 * predicts the distance between the oldest and the newest point. Where the result depends on frame
 * timing, the comparison allows a few particles or a few frames of travel.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/ParticleEffects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleEffects;
using engine::ParticleSystem;
using engine::TrailRenderer;

class RenderParticleTest : public testsupport::EngineTest {
 protected:
  // The object is active when the component is added, so the effect already plays while these
  // fields are set; a running system has to pick them up.
  ParticleSystem& Make(bool loop = true) {
    auto& ps = engine::Scene::Create("fx").Add<ParticleSystem>();
    ps.loop = loop;
    ps.emissionRate = 60.f;
    ps.startLifetime = 0.5f;
    ps.duration = 1.f;
    return ps;
  }
};

TEST_F(RenderParticleTest, ActivatingTheObjectPlaysItAndEmitsAtTheRate) {
  auto& ps = Make();
  EXPECT_TRUE(ps.isPlaying());
  engine().RunFor(0.25f);
  // 60/s for 0.25 s, none dead yet (lifetime 0.5 s at least 0.4 s).
  EXPECT_NEAR(ps.particleCount(), 15, 2);
}

TEST_F(RenderParticleTest, StopEndsEmissionAndTheLastParticlesDieOut) {
  auto& ps = Make();
  engine().RunFor(0.3f);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  const int left = ps.particleCount();
  EXPECT_GT(left, 0);
  Frames(1);
  EXPECT_LE(ps.particleCount(), left);
  engine().RunFor(0.7f);  // longer than the longest lifetime (0.6 s)
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  engine().RunFor(0.1f);
  EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(RenderParticleTest, StopWithClearRemovesEverythingAtOnce) {
  auto& ps = Make();
  engine().RunFor(0.3f);
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticleTest, DeactivatingClearsAndReactivatingRestarts) {
  auto& ps = Make();
  engine().RunFor(0.3f);
  ps.gameObject().SetActive(false);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  // Time passes while inactive: an object that went on emitting would hold about 18 particles by
  // now.
  engine().RunFor(0.3f);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(RenderParticleTest, AOneShotStopsPlayingOnceItsDurationAndParticlesAreOver) {
  auto& ps = Make(false);
  ps.duration = 0.2f;
  engine().RunFor(0.25f);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());  // its particles still live
  // The last particle is born by 0.2 s and lives at most 0.6 s, so all are gone by 0.8 s; the
  // check comes at 0.95 s.
  engine().RunFor(0.7f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticleTest, BurstAndCapAndNoPlayOnAwake) {
  auto& obj = engine::Scene::Create("fx");
  // Inactive before Add, because on an active object the effect would start before playOnAwake
  // could be cleared.
  obj.SetActive(false);
  auto& ps = obj.Add<ParticleSystem>();
  ps.playOnAwake = false;
  ps.burstCount = 50;
  ps.maxParticles = 20;
  obj.SetActive(true);
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  // No frame has run since Play, so the burst must come from Play itself; the cap cuts 50 to 20.
  EXPECT_EQ(ps.particleCount(), 20);
}

TEST_F(RenderParticleTest, SlowMotionSlowsTheEffect) {
  auto& ps = Make();
  engine::Time::SetTimeScale(0.25f);
  engine().RunFor(1.f);  // 0.25 s of game time
  EXPECT_NEAR(ps.particleCount(), 15, 2);
}

TEST_F(RenderParticleTest, ParticlesLeaveTheGamesRandomSequenceAlone) {
  engine::Random::Seed(7);
  const float expected = engine::Random::Value();
  // Seeding again rewinds the shared sequence. A draw by the effect in between would shift it, and
  // the last comparison would see another number.
  engine::Random::Seed(7);
  auto& obj = engine::Scene::Create("fx");
  ParticleEffects::Add(obj, ParticleEffects::Kind::Explosion);
  engine().RunFor(0.5f);
  EXPECT_EQ(engine::Random::Value(), expected);
}

TEST_F(RenderParticleTest, EveryStockEffectEmitsWhenActivated) {
  using K = ParticleEffects::Kind;
  for (K k : {K::Dust, K::Explosion, K::Sparks, K::FlightFlame, K::Shield}) {
    auto& obj = engine::Scene::Create("fx");
    auto& ps = ParticleEffects::Add(obj, k);
    engine().RunFor(0.1f);
    EXPECT_GT(ps.particleCount(), 0) << static_cast<int>(k);
    for (const auto& p : ps.particles()) {
      EXPECT_GT(ps.SizeOf(p), 0.f);
      EXPECT_GE(ps.ColorOf(p).a, 0.f);
    }
  }
}

TEST_F(RenderParticleTest, TheFlameJetsAlongTheObjectsDownAxis) {
  auto& obj = engine::Scene::Create("feet");
  auto& ps = ParticleEffects::Add(obj, ParticleEffects::Kind::FlightFlame);
  engine().RunFor(0.1f);
  for (const auto& p : ps.particles()) EXPECT_LT(p.velocity.y, 0.f);
}

class RenderTrailTest : public testsupport::EngineTest {
 protected:
  // Moves the object along +X at speed units per second for seconds.
  void Fly(engine::SceneObject& obj, float speed, float seconds) {
    // Adding a half rounds to the nearest frame: 0.05 s gives 3 frames even if the float product
    // falls just under 3.
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      obj.transform().Translate({speed / 60.f, 0.f, 0.f}, true);
      Frames(1);
    }
  }
  // Straight-line distance from end to end, which equals the trail's length because Fly moves
  // along one axis.
  static float Span(const TrailRenderer& t) {
    if (t.points().empty()) return 0.f;
    return glm::distance(t.points().front().position, t.points().back().position);
  }
};

TEST_F(RenderTrailTest, TimeSetsTheLengthOfTheTrail) {
  auto& obj = engine::Scene::Create("rocket");
  auto& trail = obj.Add<TrailRenderer>();
  trail.time = 0.5f;
  Fly(obj, 10.f, 2.f);
  // 10 units/s for 0.5 s is 5 units; the tolerance is a little over two frames of 10 / 60 = 0.17
  // units.
  EXPECT_NEAR(Span(trail), 5.f, 0.4f);
  trail.time = 1.f;
  Fly(obj, 10.f, 2.f);
  EXPECT_NEAR(Span(trail), 10.f, 0.4f);
  trail.time = 0.1f;  // shrinking drops the old points at once
  // Only 3 frames are flown, too few to replace a 10 unit trail point by point.
  Fly(obj, 10.f, 0.05f);
  EXPECT_NEAR(Span(trail), 1.f, 0.4f);
}

TEST_F(RenderTrailTest, AStandingObjectsTrailRunsOut) {
  auto& obj = engine::Scene::Create("rocket");
  auto& trail = obj.Add<TrailRenderer>();
  trail.time = 0.3f;
  Fly(obj, 10.f, 0.5f);
  EXPECT_GT(trail.positionCount(), 5);
  // Speed 0 still runs 30 frames, longer than the 0.3 s a point lives.
  Fly(obj, 0.f, 0.5f);
  EXPECT_LE(trail.positionCount(), 1);
}

TEST_F(RenderTrailTest, ReactivationStartsAFreshTrail) {
  auto& obj = engine::Scene::Create("rocket");
  auto& trail = obj.Add<TrailRenderer>();
  Fly(obj, 10.f, 0.5f);
  obj.SetActive(false);
  obj.transform().SetPosition({100.f, 0.f, 0.f});
  obj.SetActive(true);
  Frames(1);
  EXPECT_EQ(trail.positionCount(), 1);  // no streak back to where it was
}

TEST_F(RenderTrailTest, PointsAgeFromNewToOld) {
  auto& obj = engine::Scene::Create("rocket");
  auto& trail = obj.Add<TrailRenderer>();
  trail.time = 1.f;
  Fly(obj, 10.f, 0.5f);
  ASSERT_GE(trail.positionCount(), 2);
  EXPECT_GT(trail.AgeOf(trail.points().front()), trail.AgeOf(trail.points().back()));
  // Nothing has expired after 0.5 s of a 1 s trail, so the front is still the first point laid.
  EXPECT_NEAR(trail.AgeOf(trail.points().front()), 0.5f, 0.05f);
}

}  // namespace
