// A rocket and its blast as the game builds them (the real robot, launcher, rocket and
// explosion prefabs over a city ground): the rocket glows at its tail and lays smoke that
// outlives it; a blast lights up, burns a scorch that fades and goes, throws its ring, debris
// and smoke, and many blasts leave nothing behind; the blast is quieter the further away; a
// killed enemy goes in a burst at the time the kit removes it.
#include <glm/geometric.hpp>
#include <string>

#include "audio/SoundManager.h"
#include "audio/SoundManagerBuilder.h"
#include "hero/HeroSound.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/ScorchMark.h"
#include "hero/SmokeTrail.h"
#include "level/DeathBurst.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullMixer.h"
#include "platform/core/World.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/TrailRenderer.h"
#include "scenes/WorldBuilders.h"
#include "GroundRobotFixture.h"
#include "support/GameFixture.h"

namespace {

using engine::SceneObject;

class BlastLooks : public testsupport::GroundRobotFixture {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Scene::BuildScope scope;
    BuildGroundAndRobot();
    ShowRobot();
    sound = &game::SoundManagerBuilder::Build(engine::Scene::Create("SoundManager"));
  }

  static int Particles(SceneObject& under, const char* name) {
    SceneObject* o = under.FindDescendant(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->Get<engine::ParticleSystem>()->particleCount() : 0;
  }
  // A blast as a rocket's explosion makes it, standing on the ground at `at`.
  static SceneObject& Blast(const glm::vec3& at) {
    return engine::Scene::Instantiate(game::RocketBlastPrefab(), at, glm::quat(1.f, 0.f, 0.f, 0.f));
  }

  game::SoundManager* sound = nullptr;
};

TEST_F(BlastLooks, ARocketInFlightGlowsAtItsTailAndLaysSmokeThatOutlivesIt) {
  SceneObject& enemy = game::BuildEnemy("Enemy1", glm::vec3(0.6f, 0.f, 30.f), nullptr);
  enemy.Get<engine::EnemyAI>()->SetEnabled(false);
  robot.launcher->rocketLauncher_Clicked();
  engine().RunFor(1.4f);
  SceneObject* rocket = engine::Scene::Find("Rocket");
  ASSERT_NE(rocket, nullptr);
  SceneObject* exhaust = rocket->FindDescendant("RocketExhaust");
  ASSERT_NE(exhaust, nullptr);
  EXPECT_GT(exhaust->Get<engine::ParticleSystem>()->particleCount(), 10) << "no flame";
  auto* glow = exhaust->Get<engine::PointLight>();
  ASSERT_NE(glow, nullptr) << "the exhaust lights nothing";
  EXPECT_TRUE(glow->shining());
  // The smoke is its own object behind the rocket, thick and still growing.
  SceneObject* smoke = rocket->Get<game::SmokeTrail>()->smoke();
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->parent(), nullptr);
  const auto& puffs = *smoke->Get<engine::ParticleSystem>();
  const auto& ribbon = *smoke->Get<engine::TrailRenderer>();
  EXPECT_GT(puffs.particleCount(), 20);
  EXPECT_GT(ribbon.positionCount(), 5);
  EXPECT_GE(ribbon.endWidth, 1.f) << "a thin trail";
  EXPECT_GE(puffs.startSize * puffs.endSizeFactor, 2.5f) << "thin smoke";
  EXPECT_GE(ribbon.time, 2.f) << "the trail is gone before the rocket lands";
  EXPECT_LT(glm::distance(smoke->transform().position(),
                          rocket->transform().TransformPoint(glm::vec3(0.f, 0.f, -0.6f))),
            0.01f);

  ASSERT_TRUE(engine().RunUntil([] { return engine::Scene::Find("Rocket") == nullptr; }, 4.f))
      << "the rocket never went";
  // The rocket is gone; its smoke hangs on, no longer fed, and then clears.
  ASSERT_EQ(CountNamed(game::SmokeTrail::kSmokeName), 1);
  EXPECT_FALSE(engine::Scene::Find(game::SmokeTrail::kSmokeName)
                   ->Get<engine::ParticleSystem>()
                   ->isEmitting());
  EXPECT_GT(engine::Scene::Find(game::SmokeTrail::kSmokeName)
                ->Get<engine::ParticleSystem>()
                ->particleCount(),
            0);
  engine().RunFor(3.5f);
  EXPECT_EQ(CountNamed(game::SmokeTrail::kSmokeName), 0);
}

TEST_F(BlastLooks, ABlastFlashesBurnsAScorchThrowsItsRingAndClearsAwayWithoutLeaks) {
  SceneObject& blast = Blast(glm::vec3(4.f, 0.5f, 6.f));
  engine().Step();
  EXPECT_GT(Particles(blast, "BlastFire"), 0);
  EXPECT_GT(Particles(blast, "BlastSmoke"), 0);
  EXPECT_GT(Particles(blast, "BlastDebris"), 0);
  SceneObject* light = blast.FindDescendant("BlastLight");
  ASSERT_NE(light, nullptr);
  const float peak = light->Get<engine::PointLight>()->intensity;
  EXPECT_TRUE(light->Get<engine::PointLight>()->shining());
  SceneObject* ring = blast.FindDescendant("BlastRing");
  ASSERT_NE(ring, nullptr);
  const float ringStart = ring->transform().lossyScale().x;
  SceneObject* scorch = engine::Scene::Find(game::ScorchMark::kName);
  ASSERT_NE(scorch, nullptr) << "no scorch on the ground";
  EXPECT_NEAR(scorch->transform().position().y, 0.04f, 0.03f) << "the scorch is not on the ground";
  EXPECT_NEAR(scorch->transform().position().x, 4.f, 1e-3f);

  engine().RunFor(0.2f);
  EXPECT_LT(light->Get<engine::PointLight>()->intensity, peak * 0.5f) << "the flash lingers";
  EXPECT_GT(blast.FindDescendant("BlastRing")->transform().lossyScale().x, ringStart * 4.f)
      << "the ring does not spread";
  engine().RunFor(0.5f);
  EXPECT_FALSE(light->Get<engine::PointLight>()->shining());
  EXPECT_EQ(blast.FindDescendant("BlastRing"), nullptr) << "the ring stays";

  // The blast goes after 2 s; its scorch stays dark, then fades and is removed.
  engine().RunFor(2.f);
  EXPECT_EQ(CountNamed("Explosion"), 0);
  auto* mark = scorch->Get<game::ScorchMark>();
  ASSERT_NE(mark, nullptr);
  const float dark = mark->alpha();
  engine().RunFor(mark->holdTime + mark->fadeTime * 0.5f - 2.7f);
  EXPECT_LT(mark->alpha(), dark * 0.7f) << "the scorch does not fade";
  EXPECT_GT(mark->alpha(), 0.f);
  engine().RunFor(mark->fadeTime);
  EXPECT_EQ(CountNamed(game::ScorchMark::kName), 0) << "the scorch is never removed";

  // Many blasts in a row leave no effects behind.
  const std::size_t before = engine::World::Get().objects().size();
  for (int i = 0; i < 30; ++i) {
    Blast(glm::vec3(static_cast<float>(i % 6) * 5.f - 12.f, 0.5f, 20.f + (i / 6) * 5.f));
    engine().RunFor(0.25f);
  }
  engine().RunFor(12.f);
  EXPECT_EQ(CountNamed("Explosion"), 0);
  EXPECT_EQ(CountNamed(game::ScorchMark::kName), 0);
  EXPECT_EQ(engine::World::Get().objects().size(), before);
  std::size_t shining = 0;
  for (const engine::PointLight* l : engine::LiveList<engine::PointLight>::All())
    shining += l->shining() ? 1u : 0u;
  EXPECT_EQ(shining, 0u) << "flashes left shining";  // the gun's own light stays, dark
}

TEST_F(BlastLooks, ABlastHighInTheAirLeavesNoScorch) {
  Blast(glm::vec3(0.f, 20.f, 10.f));
  engine().Step();
  EXPECT_EQ(CountNamed(game::ScorchMark::kName), 0);
}

// A gunman killed by the rocket's damage: the kill counts at once, the body falls and raises
// dust, and a burst of smoke covers it just before the kit removes it at removeBodyDelay.
TEST_F(BlastLooks, AKilledEnemyFallsAndGoesInABurstAndIsRemovedAtTheKitsTime) {
  SceneObject& enemy = game::BuildEnemy("Enemy1", glm::vec3(3.f, 0.f, 12.f), nullptr);
  enemy.Get<engine::EnemyAI>()->SetEnabled(false);
  engine().Step();
  auto& kit = *enemy.Get<engine::CharacterDamage>();
  const float removeAt = kit.removeBodyDelay;  // the kit goes with the body
  auto* burst = enemy.Get<game::DeathBurst>();
  ASSERT_NE(burst, nullptr);
  engine::Ref<SceneObject> body(enemy);
  kit.ApplyDamage(1000.f, glm::vec3(0.f), glm::vec3(0.f), nullptr, true, false);
  const double died = engine::Time::time();
  EXPECT_TRUE(burst->dying());
  int mostPuffs = 0;
  double gone = -1.0;
  while (engine::Time::time() - died < removeAt + 0.5) {
    engine().Step();
    mostPuffs = std::max(mostPuffs, CountNamed(game::DeathBurst::kBurstName));
    if (!body.get()) {
      gone = engine::Time::time() - died;
      break;
    }
  }
  EXPECT_NEAR(gone, removeAt, 0.03) << "the body is not removed at the kit's time";
  EXPECT_EQ(mostPuffs, 2) << "no dust where it fell and smoke where it went";
  EXPECT_GT(CountNamed(game::DeathBurst::kBurstName), 0) << "the smoke went with the body";
  engine().RunFor(3.f);
  EXPECT_EQ(CountNamed(game::DeathBurst::kBurstName), 0);
}

// The blast's volume as the mixer gets it, with the camera (the listener) d units away.
TEST_F(BlastLooks, TheBlastSoundFallsOffWithItsDistanceFromTheListener) {
  struct Case {
    float distance;
    float gain;  // of the effects volume
  };
  const float full = game::SoundManagerBuilder::kBlastFullVolumeDistance;
  const Case cases[] = {{0.f, 1.f},          {full, 1.f},           {2.f * full, 0.5f},
                        {4.f * full, 0.25f}, {8.f * full, 0.125f},  {16.f * full, 0.0625f},
                        {1000.f, 0.0625f}};
  const glm::vec3 ear = robot.camera->transform().position();
  auto& mixer = static_cast<engine::NullMixer&>(engine::Audio::mixer());
  float last = 2.f;
  for (const Case& c : cases) {
    game::HeroSound::PlayBlast(ear + glm::vec3(0.f, 0.f, c.distance));
    const auto voice = mixer.voice(sound->blastSound->mainVoice());
    ASSERT_TRUE(voice) << c.distance;
    EXPECT_NEAR(voice->volume, sound->soundValue * c.gain, 1e-3f) << "at " << c.distance << " u";
    EXPECT_LE(voice->volume, last);
    last = voice->volume;
  }
}

}  // namespace
