// Kill counting and the ways a level is won by its kills: the slow-motion finish of ordinary
// levels, the waves of battle levels, the hand-over of dual levels, and the live-enemy count of
// fighting levels.
#include "HubFixture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiInteraction.h"
#include "state/MyPlayerPrefs.h"
#include "state/Progress.h"

namespace hubtest {
namespace {

using game::Progress;

// Game seconds from now until the level-complete dialog opens; -1 if it does not within
// `limit` real seconds.
double GameSecondsUntilComplete(GpUiManager& hud, float limit) {
  // Measured on the game clock, which timeScale slows, so the result leaves the slow motion out;
  // -1 lets a caller's "greater than 0" check fail when the dialog never opened.
  const double start = engine::Time::time();
  const bool opened = engine::Engine::Get().RunUntil(
      [&] { return hud.levelCompleteDialogue->activeSelf(); }, limit);
  return opened ? engine::Time::time() - start : -1.0;
}

// Level 2 with a target of three kills and four enemies, so one enemy is left to die after the
// target is reached.
class KillShooting : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // Level 2 has to be the newest unlocked level, since the first test expects winning it to
    // raise the count to 3.
    engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::LevelsUnlocked, 2);
    BuildAndOpen(2, Shooting(3));
    for (int i = 0; i < 4; ++i)
      enemies.push_back(&Enemy("Drone" + std::to_string(i), glm::vec3(-20.f + 4.f * i, 0, -40)));
    PlayFromSetup();
    // Drops the scales recorded while the level opened, so the tests can compare the whole list
    // with what the kills caused.
    timeScales.clear();
  }
  std::vector<SceneObject*> enemies;
};

TEST_F(KillShooting, CountsEachKillThenSlowsDownAndCompletes) {
  ASSERT_EQ(EnemyBar(), "0/3");
  Kill(*enemies[0]);
  EXPECT_EQ(EnemyBar(), "1/3");
  Kill(*enemies[1]);
  EXPECT_EQ(EnemyBar(), "2/3");
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  // Read just before the deciding kill, so the reward of 50 is checked as a difference.
  const int coins = Progress::Coins();

  Kill(*enemies[2]);
  EXPECT_EQ(EnemyBar(), "3/3");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
  const double opened = GameSecondsUntilComplete(*hud, 6.f);
  // At scale 0.3, 1.3 game seconds last about 4.33 real ones, which fits the limit of 6. The
  // tolerance is one slowed frame: 0.3 / 60 = 0.005 game seconds.
  EXPECT_NEAR(opened, 1.3, 0.3 / 60.0 + 1e-6);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(timeScales, (std::vector<float>{0.3f, 1.f}));
  EXPECT_EQ(Progress::Coins(), coins + 50);
  EXPECT_EQ(Progress::LevelsUnlocked(), 3);
}

TEST_F(KillShooting, FourthKillDuringTheSlowMotionOnlyMovesTheBar) {
  for (int i = 0; i < 3; ++i) Kill(*enemies[static_cast<std::size_t>(i)]);
  // One second is shorter than the 1.3 game seconds of the finish, so the fourth kill lands while
  // the dialog is still pending.
  engine().RunFor(1.f);
  Kill(*enemies[3]);
  EXPECT_EQ(EnemyBar(), "4/3");
  EXPECT_GT(GameSecondsUntilComplete(*hud, 6.f), 0.0);
  // Leaves time for a second finish to show up; it would add more scale changes and raise the
  // coins from 50 to 100.
  engine().RunFor(6.f);
  EXPECT_EQ(timeScales, (std::vector<float>{0.3f, 1.f})) << "one slow motion, one finish";
  EXPECT_EQ(Progress::Coins(), 50);
}

TEST_F(KillShooting, RagdollDeathsDoNotCount) {
  SceneObject& ragdoll = Enemy("Ragdoll");
  auto* damage = ragdoll.Get<engine::CharacterDamage>();
  // Filling the damage component's body list is the only thing that sets this enemy apart from the
  // drones that do count.
  for (const char* part : {"Hips", "Chest"}) {
    SceneObject& bone = Scene::Create(part, &ragdoll);
    damage->bodies.emplace_back(&bone.Add<engine::Rigidbody>());
  }
  Kill(ragdoll);
  EXPECT_EQ(hub->enemiesKilledSoFar(), 0);
  EXPECT_EQ(EnemyBar(), "0/3");
}

// A new target replaces only the right-hand number of the bar; the kill already made stays, so 1/3
// becomes 1/5.
TEST_F(KillShooting, KillTargetAnnouncedAgainKeepsTheCount) {
  Kill(*enemies[0]);
  game::LevelHandler::SetEnemiesToKill.Raise(5);
  EXPECT_EQ(EnemyBar(), "1/5");
}

TEST_F(KillShooting, TheLevelTimerRunningOutFailsTheLevel) {
  // Leaves a sliver of the timer, so that it runs out within the next second instead of after the
  // level's full time.
  hud->timerFiller->SetFillAmount(0.001f);
  engine().RunFor(1.f);
  EXPECT_TRUE(Active(hud->levelFailDialogue));
  // Four kills pass the target of three and would normally open the complete dialog within the six
  // seconds that follow.
  for (auto* e : enemies) Kill(*e);
  engine().RunFor(6.f);
  EXPECT_FALSE(Active(hud->levelCompleteDialogue)) << "the first end of a level wins";
}

// Battle levels (above the last ordinary level) heal on every kill and call the next wave.
struct BattleCase {
  int level;
  // A pointer to a fixture member, because the parameters are created before any fixture object,
  // and so any script, exists.
  Battle* HubTest::*script;
};

class KillBattle : public HubTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(KillBattle, EveryKillHealsAndTheLastOfAWaveCallsTheLevelsScript) {
  const BattleCase c = GetParam();
  BuildAndOpen(c.level, LevelSetup{true, false, false, false, 0, 0});
  PlayFromSetup();
  // The wave size comes through this one event for all the battle levels tested, whichever script
  // is called at the end of the wave.
  game::RobotBattleHandler::SetEnemiesToKill.Raise(5);
  ext->healthLeft = 40.f;
  // Kept as found, because the test only claims that kills don't change the bar, not what it
  // shows.
  const std::string bar = EnemyBar();
  std::vector<SceneObject*> wave;
  for (int i = 0; i < 5; ++i) wave.push_back(&Enemy("Robot" + std::to_string(i)));

  for (int i = 0; i < 4; ++i) Kill(*wave[static_cast<std::size_t>(i)]);
  // Each kill heals 10: 40 + 4 * 10 = 80 here, and 90 after the fifth.
  EXPECT_FLOAT_EQ(ext->healthLeft, 80.f);
  EXPECT_EQ(hub->enemiesKilledSoFar(), 4);
  Kill(*wave[4]);
  EXPECT_FLOAT_EQ(ext->healthLeft, 90.f);
  // The fifth kill meets the target, so the counter starts again from zero for the next wave.
  EXPECT_EQ(hub->enemiesKilledSoFar(), 0);
  // Goes through all four scripts, so a call to the wrong one fails as surely as a missing or
  // repeated call to the right one.
  for (Battle* b : {robotBattle, prisonEscape, gangChaos, scientificExperiment})
    EXPECT_EQ(b->manageEnemies, b == this->*c.script ? 1 : 0) << b->gameObject().name();
  EXPECT_EQ(EnemyBar(), bar) << "battle levels leave the enemy bar alone";
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(KillBattleLevels, KillBattle,
                         ::testing::Values(BattleCase{17, &HubTest::robotBattle},
                                           BattleCase{18, &HubTest::prisonEscape},
                                           BattleCase{19, &HubTest::gangChaos},
                                           BattleCase{21, &HubTest::scientificExperiment}));

class KillBattleHealing : public HubTest {};

// One kill would take 95 to 105; the heal is cut off at 100. With a target of five, the wave
// doesn't end here.
TEST_F(KillBattleHealing, StopsAtFullHealth) {
  BuildAndOpen(18, LevelSetup{true, false, false, false, 0, 0});
  game::RobotBattleHandler::SetEnemiesToKill.Raise(5);
  ext->healthLeft = 95.f;
  Kill(Enemy("Robot"));
  EXPECT_FLOAT_EQ(ext->healthLeft, 100.f);
}

// Dual levels hand the kills over to their heist script instead of finishing.
struct DualCase {
  int level;
  Heist* HubTest::*script;  // nullptr: no hand-over
};

class KillDual : public HubTest, public ::testing::WithParamInterface<DualCase> {};

TEST_P(KillDual, ReachingTheTargetHandsOverWithoutSlowMotionOrDialog) {
  const DualCase c = GetParam();
  BuildAndOpen(c.level, Dual(2));
  PlayFromSetup();
  timeScales.clear();
  Kill(Enemy("A"));
  Kill(Enemy("B"));
  EXPECT_EQ(EnemyBar(), "2/2");
  // The null check comes first because applying a null member pointer is undefined; with no
  // script, both heists must stay at 0.
  for (Heist* h : {policeHeist, museumHeist})
    EXPECT_EQ(h->showPickingPosition, c.script && h == this->*c.script ? 1 : 0)
        << h->gameObject().name();
  // Longer than the 1.3 game seconds after which an ordinary level opens its dialog.
  engine().RunFor(3.f);
  EXPECT_TRUE(timeScales.empty());
  EXPECT_FALSE(Active(hud->levelCompleteDialogue));
}

INSTANTIATE_TEST_SUITE_P(KillDualLevels, KillDual,
                         ::testing::Values(DualCase{8, &HubTest::policeHeist},
                                           DualCase{9, &HubTest::policeHeist},
                                           DualCase{10, &HubTest::museumHeist},
                                           DualCase{5, nullptr}));

// --- Fighting levels ------------------------------------------------------------------------

class KillFighting : public HubTest {
 protected:
  // An enemy fighter of this level, its death counted by the configuration.
  engine::EnemyFighter& Thug(const std::string& name) {
    Scene::BuildScope scope;
    SceneObject& o = Scene::Create(name, &config->gameObject());
    auto& f = o.Add<engine::EnemyFighter>();
    // Connects this fighter's death to the counter; the tests rely on it for enemiesCount to drop.
    fightingCount->WatchFighter(o.Add<game::EnemyDied>());
    return f;
  }
};

TEST_F(KillFighting, NoEnemiesLeftCompletesAtTheFirstCheck) {
  BuildAndOpen(4, Fighting(0));
  engine().RunFor(9.f);
  ASSERT_TRUE(config->gameObject().activeSelf());
  EXPECT_EQ(hud->criminalCountPunch->text, "0");
  // The dialog is bracketed between 9 + 1.4 = 10.4 and 10.6 seconds after opening, about a second
  // and a half after the level's objects were found active.
  engine().RunFor(1.4f);
  EXPECT_FALSE(Active(hud->levelCompleteDialogue));
  engine().RunFor(0.2f);
  EXPECT_TRUE(Active(hud->levelCompleteDialogue));
}

TEST_F(KillFighting, EachEnemyDeathCountsDownAndTheLastWins) {
  BuildAndOpen(4, Fighting(2));
  engine().RunFor(9.1f);
  EXPECT_EQ(hud->criminalCountPunch->text, "2");
  auto& a = Thug("ThugA");
  auto& b = Thug("ThugB");
  a.ApplyDamage(1000.f);
  engine().RunFor(2.1f);  // EnemyDied hands the death on two seconds later
  EXPECT_EQ(config->enemiesCount, 1);
  EXPECT_EQ(hud->criminalCountPunch->text, "1");
  EXPECT_FALSE(Active(hud->levelCompleteDialogue));
  b.ApplyDamage(1000.f);
  engine().RunFor(2.1f);
  EXPECT_EQ(hud->criminalCountPunch->text, "0");
  // Reaching zero is not yet the win; the dialog gets up to 1.6 seconds to follow.
  engine().RunFor(1.6f);
  EXPECT_TRUE(Active(hud->levelCompleteDialogue));
}

// Calls the counter directly with a plain object, which skips the fighter and its two-second
// delay. With three enemies, one death leaves the level running while the switch-off is timed
// between 2.9 and 3.1 seconds.
TEST_F(KillFighting, DeadEnemyIsSwitchedOffThreeSecondsAfterItIsCounted) {
  BuildAndOpen(4, Fighting(3));
  engine().RunFor(9.1f);
  SceneObject& enemy = Scene::Create("Counted");
  fightingCount->EnemyDied(&enemy);
  engine().RunFor(2.9f);
  EXPECT_TRUE(enemy.activeSelf());
  engine().RunFor(0.2f);
  EXPECT_FALSE(enemy.activeSelf());
}

TEST_F(KillFighting, PlayersFighterDyingFailsTheLevelTwoSecondsLater) {
  BuildAndOpen(4, Fighting(2));
  engine().RunFor(9.1f);
  fighter->Get<engine::MeleeFighter>()->ApplyDamage(1000.f);
  engine().RunFor(1.9f);
  EXPECT_FALSE(Active(hud->levelFailDialogue));
  engine().RunFor(0.2f);
  EXPECT_TRUE(Active(hud->levelFailDialogue));
  // Sets up the winning condition after the failure; two seconds are enough for a count of zero to
  // be noticed.
  config->enemiesCount = 0;
  engine().RunFor(2.f);
  EXPECT_FALSE(Active(hud->levelCompleteDialogue)) << "the failure came first";
}

TEST_F(KillFighting, OtherLevelKindsDoNotCount) {
  BuildAndOpen(1, Shooting(3));
  config->enemiesCount = 0;
  // Runs past the 10.6 seconds by which a fighting level with no enemies has been won.
  engine().RunFor(12.f);
  EXPECT_FALSE(Active(hud->levelCompleteDialogue));
}

}  // namespace
}  // namespace hubtest
