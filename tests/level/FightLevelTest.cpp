// Level 3, the park fight, through the real game scene: every frame of the autopilot's fight
// no fighter (the player's or a thug) stands over the park's pond; a punch that lands is heard
// and seen; the fighter's bar shows what is left; a beaten thug goes in a burst of smoke and
// is still switched off two seconds after his fall.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "hud/FighterHealthBar.h"
#include "level/DeathBurst.h"
#include "level/EnemyDied.h"
#include "level/FightImpacts.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullMixer.h"
#include "platform/melee/EnemyFighter.h"
#include "platform/melee/MeleeFighter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInteraction.h"
#include "platform/ui/Button.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/melee/MeleeCharacter.h"
#include "platform/physics/Collider.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace {

class FightLevel : public testsupport::GameTest {};

TEST_F(FightLevel, NoFighterIsEverOverThePondDuringTheParkFight) {
  engine::Input::UseScripted();
  app::Autoplay::Enable([](const std::string&) {});
  game::RegisterScenes();
  StartLevel(3);
  // The pond belongs to the level's objects, which are not there until the load has run, so the
  // test gives them up to five seconds.
  ASSERT_TRUE(engine().RunUntil([] { return engine::Scene::Find("WaterTrigger") != nullptr; }, 5.f));
  engine::SceneObject* water = engine::Scene::Find("WaterTrigger");
  ASSERT_NE(water, nullptr) << "the park has no pond";
  const engine::Bounds pond = water->Get<engine::Collider>()->bounds();
  int frames = 0, fighterFrames = 0;
  std::string wet;
  // The whole level: opening, objective, the fight to its end.
  while (frames < 60 * 150 && !game::GameConstants::levelComplete &&
         !game::GameConstants::levelFailed) {
    engine().Step();
    ++frames;
    for (engine::MeleeCharacter* f : engine::LiveList<engine::MeleeCharacter>::All()) {
      // Fighters that are switched off stay in the live list but are not standing anywhere, so
      // they neither count as watched nor as wet.
      if (!f->gameObject().activeInHierarchy()) continue;
      ++fighterFrames;
      const glm::vec3 p = f->transform().position();
      if (wet.empty() && p.x >= pond.min.x && p.x <= pond.max.x && p.z >= pond.min.z &&
          p.z <= pond.max.z)
        wet = f->gameObject().name() + " at (" + std::to_string(p.x) + ", " +
              std::to_string(p.y) + ", " + std::to_string(p.z) + ") after " +
              std::to_string(frames) + " frames";
    }
  }
  EXPECT_TRUE(game::GameConstants::levelComplete) << "the autopilot did not win the fight";
  // Guards against an empty pass: if no active fighter had been seen, wet would be empty as well.
  EXPECT_GT(fighterFrames, 600) << "the fight was never watched";
  EXPECT_EQ(wet, "") << "a fighter stood over the pond (" << pond.min.x << ".." << pond.max.x
                     << ", " << pond.min.z << ".." << pond.max.z << ")";
}

// Counts the mixer's voices that carry the named clip; each comparison adds 0 or 1, and a voice
// without a clip adds 0. The cast holds only while the headless NullMixer is the installed mixer.
int SoundingClips(std::string_view clip) {
  int n = 0;
  for (const auto& v : static_cast<engine::NullMixer&>(engine::Audio::mixer()).voices())
    n += v.clip && v.clip->name() == clip;
  return n;
}

TEST_F(FightLevel, APunchThatLandsIsHeardAndSeenAndABeatenThugGoesInASmokeBurstOnTime) {
  engine::Input::UseScripted();
  game::RegisterScenes();
  StartLevel(3);
  ASSERT_TRUE(engine().RunUntil([] { return Pressable("ObjectiveOkButton"); }, 40.f));
  ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
  engine().Step();
  auto* hero = engine::Scene::Find("Bat3rdPerson Instance")->Get<engine::MeleeFighter>();
  ASSERT_NE(hero, nullptr);
  engine::EnemyFighter* thug = nullptr;
  // Keeps the last thug in the list. Which one it is does not matter, since he is moved in front
  // of the hero next.
  for (engine::EnemyFighter* f : engine::LiveList<engine::EnemyFighter>::All()) thug = f;
  ASSERT_NE(thug, nullptr);
  // The thug right in front of the fighter, his fists held.
  thug->SetEnabled(false);
  // One unit ahead of the hero along his facing. The thug keeps his own y, so he is neither sunk
  // into the ground nor lifted off it.
  const glm::vec3 front = hero->transform().position() + hero->transform().forward() * 1.f;
  thug->transform().SetPosition(glm::vec3(front.x, thug->transform().position().y, front.z));

  // Taken before the punch, so swings already sounding do not count against the one expected
  // below.
  const int swishes = SoundingClips(engine::ClipSynth::kPunchSwing);
  ASSERT_TRUE(hero->PunchPressed());
  EXPECT_EQ(SoundingClips(engine::ClipSynth::kPunchSwing), swishes + 1) << "a silent swing";
  // The press only starts the swing; the blow lands some frames later. RunUntil returns as soon as
  // it has, so the sound, sparks and flash are checked while they are fresh.
  ASSERT_TRUE(engine().RunUntil([&] { return hero->punchesLanded() > 0; }, 1.f));
  auto* impacts = hero->gameObject().Get<game::FightImpacts>();
  ASSERT_NE(impacts, nullptr);
  EXPECT_EQ(impacts->impactsShown(), 1);
  EXPECT_EQ(SoundingClips(engine::ClipSynth::kPunchHit), 1) << "the blow lands without a sound";
  EXPECT_GT(impacts->sparks->particleCount(), 0) << "no sparks where the blow landed";
  EXPECT_TRUE(impacts->flash->shining()) << "no flash where the blow landed";
  // The flash must sit within half a unit of a point 1.25 above the thug's position, that is on
  // his body and not at his feet or on the hero.
  EXPECT_LT(glm::distance(impacts->flash->transform().position(),
                          thug->transform().position() + glm::vec3(0.f, 1.25f, 0.f)),
            0.5f);
  engine().RunFor(0.3f);
  EXPECT_FALSE(impacts->flash->shining()) << "the flash lingers";

  // The fighter's bar: the points left, and amber, then red, as they run out.
  engine::SceneObject* fill = engine::Scene::Find("FighterHealthBarFill");
  ASSERT_NE(fill, nullptr);
  auto* points = engine::Scene::Find("FighterHealthPoints");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->Get<engine::Text>()->text, "100 / 100");
  const glm::vec4 full = fill->Get<engine::Image>()->color;
  // Half of the full health goes, so 100 becomes 50. The label is read with no frame in between,
  // so it has to be right as soon as the damage is applied; the bar's colour gets 0.3 seconds to
  // change.
  ASSERT_TRUE(hero->ApplyDamage(hero->maxHealth * 0.5f));
  EXPECT_EQ(points->Get<engine::Text>()->text, "50 / 100");
  engine().RunFor(0.3f);
  const glm::vec4 amber = fill->Get<engine::Image>()->color;
  EXPECT_NE(amber, full);
  // Another 0.3 of the maximum comes off: 100 - 50 - 30 leaves the 20 points expected below.
  ASSERT_TRUE(hero->ApplyDamage(hero->maxHealth * 0.3f));
  engine().RunFor(0.3f);
  EXPECT_EQ(points->Get<engine::Text>()->text, "20 / 100");
  EXPECT_GT(fill->Get<engine::Image>()->color.r, 0.8f);
  EXPECT_LT(fill->Get<engine::Image>()->color.g, 0.4f) << "low health is not red";

  // The thug beaten: he falls, goes in smoke just before two seconds, and is switched off at two.
  auto* burst = thug->gameObject().Get<game::DeathBurst>();
  ASSERT_NE(burst, nullptr);
  // Twice his full health in one blow beats him whatever he has left.
  ASSERT_TRUE(thug->ApplyDamage(thug->maxHealth * 2.f));
  // The clock starts at the fatal blow; both the removal time and the loop's limit are measured
  // from here.
  const double died = engine::Time::time();
  ASSERT_TRUE(burst->dying());
  int puffs = 0;
  bool smokeBeforeRemoval = false;
  // Ends when the thug himself is switched off. The three-second limit keeps a thug who never goes
  // from hanging the test, and the time check below then fails.
  while (thug->gameObject().activeSelf() && engine::Time::time() - died < 3.0) {
    engine().Step();
    int now = 0;
    // The burst is looked for by name among all the world's objects, not among the thug's
    // children.
    for (const engine::SceneObject* o : engine::World::Get().objects())
      now += o->name() == game::DeathBurst::kBurstName;
    puffs = std::max(puffs, now);
    // A single object of that name is not enough; two must exist in the same frame to count as a
    // burst.
    if (now >= 2) smokeBeforeRemoval = true;
  }
  // The tolerance of 0.03 seconds is a little under two frames at 60 frames a second, so a removal
  // two such frames late already fails.
  EXPECT_NEAR(engine::Time::time() - died, game::EnemyDied::kDeathDelay, 0.03)
      << "the thug is not switched off at his time";
  EXPECT_TRUE(smokeBeforeRemoval) << "the thug blinked out without a burst";
}

}  // namespace
