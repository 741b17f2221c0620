// Every level of the shipped content through the real game scene: its opening raises the
// objective when its script says, nobody playing loses an ordinary level, the rescued person is
// swapped by the right pair, and the dual levels hand their kills over to their scripts.
#include <gtest/gtest.h>

#include "level/DropPerson.h"
#include "level/GamePlayManager.h"
#include "level/PersonSwitchingHandler.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using game::GameConstants;

class LevelOpeningsTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
  }
  // Starts the level as the robot selection does; the time its level handler came alive.
  float StartLevel(int level) {
    engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::LevelsUnlocked, level);
    GameConstants::currentLevel = level;
    GameConstants::PlayLevel = true;
    engine::SceneManager::LoadImmediately("Loading");
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a float.
    EXPECT_TRUE(engine().RunUntil([] { return Scene::Find("LevelHandler") != nullptr; }, 5.f));
    return engine::Time::time();
  }
  static bool ObjectiveShown() {
    SceneObject* d = Scene::Find("ObjectiveDialogue");
    return d && d->activeInHierarchy();
  }
  // The level's own objects hang under the handler as "Level" and its number. The search includes
  // inactive objects, and a missing handler gives null instead of a crash.
  static SceneObject* Config(int level) {
    SceneObject* handler = Scene::FindIncludingInactive("LevelHandler");
    return handler ? handler->FindChild("Level" + std::to_string(level)) : nullptr;
  }
  static SceneObject* Under(int level, const char* name) {
    SceneObject* cfg = Config(level);
    return cfg ? cfg->FindDescendant(name) : nullptr;
  }
  // Waits twice: the dialog is on screen before its OK button can be pressed, so a press right
  // after the first wait could be refused.
  void ConfirmObjective() {
    ASSERT_TRUE(engine().RunUntil(ObjectiveShown, 40.f));
    ASSERT_TRUE(engine().RunUntil(
        [] { return Pressable("ObjectiveOkButton"); },
        5.f));
    ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
    engine().Step();
  }
  static game::GamePlayManager& Hub() {
    return *Scene::FindIncludingInactive("GamePlayManager")->Get<game::GamePlayManager>();
  }
  void KillEveryEnemy() {
    // Enemies are found by tag, and those without a CharacterDamage are passed over. The half
    // second afterwards gives the scripts that follow the kills time to react.
    for (SceneObject* e : Scene::FindAllWithTag("Enemy"))
      if (auto* d = e->Get<engine::CharacterDamage>())
        d->ApplyDamage(1000.f, glm::vec3(0.f), glm::vec3(0.f), nullptr, true, false, nullptr);
    engine().RunFor(0.5f);
  }
};

// One level's expected opening length. The times differ by level, for example 9.9 seconds for
// level 2 against 4 for level 3.
struct Opening {
  int level;
  float seconds;  // from the level's objects coming alive (9 s in) to the objective
};

class OpeningTimes : public LevelOpeningsTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpeningTimes, ObjectiveComesWhenTheOpeningEnds) {
  const Opening o = GetParam();
  const float begin = StartLevel(o.level);
  ASSERT_TRUE(engine().RunUntil(ObjectiveShown, 40.f)) << "level " << o.level;
  // Measured from the moment the level handler was found. Level 2 should raise its objective at 9
  // + 9.9 = 18.9 seconds, give or take 0.15.
  EXPECT_NEAR(engine::Time::time() - begin, 9.f + o.seconds, 0.15f) << "level " << o.level;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OpeningTimes,
    ::testing::Values(Opening{1, 5.f}, Opening{2, 9.9f}, Opening{3, 4.f}, Opening{4, 5.f},
                      Opening{5, 4.f}, Opening{6, 8.8f}, Opening{7, 5.f}, Opening{8, 6.f},
                      Opening{9, 6.f}, Opening{10, 6.f}, Opening{11, 4.f}, Opening{12, 6.f},
                      Opening{13, 6.f}, Opening{14, 5.f}, Opening{15, 5.f}, Opening{16, 5.f},
                      Opening{17, 4.f}, Opening{18, 4.f}, Opening{19, 4.f}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class IdleLoses : public LevelOpeningsTest, public ::testing::WithParamInterface<int> {};

TEST_P(IdleLoses, NobodyPlayingLosesTheLevel) {
  StartLevel(GetParam());
  ConfirmObjective();
  // Up to 220 seconds without any input; the wait ends as soon as the level is failed.
  EXPECT_TRUE(engine().RunUntil([] { return GameConstants::levelFailed; }, 220.f));
  EXPECT_FALSE(GameConstants::levelComplete);
}

// Levels 1 to 10, as the end of Range is left out.
INSTANTIATE_TEST_SUITE_P(OrdinaryLevels, IdleLoses, ::testing::Range(1, 11));

class PersonSwap : public LevelOpeningsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PersonSwap, TheOpeningsPersonIsTheOneSwapped) {
  const int level = GetParam();
  StartLevel(level);
  ASSERT_TRUE(engine().RunUntil(ObjectiveShown, 40.f));
  SceneObject* lying = Under(level, "LyingPerson");
  ASSERT_TRUE(lying);
  if (level >= 14) lying->SetActive(true);  // the gang's first civilian, as after its opening
  ASSERT_TRUE(lying->activeSelf()) << "the opening leaves the person to rescue";
  // Called directly, so the swap is tested without flying the robot to the person.
  Hub().personSwitchingHandler->SwitchPersons();
  EXPECT_FALSE(lying->activeSelf());
  // The robot can have several children named PersonInHand. Exactly one may be active: 0 means
  // nobody was picked up, 2 that another pair was switched as well.
  int carried = 0;
  for (SceneObject* c : Scene::FindIncludingInactive("Robot")->children())
    carried += c->name() == "PersonInHand" && c->activeSelf();
  EXPECT_EQ(carried, 1) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(RescueAndDualLevels, PersonSwap,
                         ::testing::Values(2, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16));

class HandOver : public LevelOpeningsTest, public ::testing::WithParamInterface<int> {};

TEST_P(HandOver, KillsLeadToThePickUpWithoutEndingTheLevel) {
  const int level = GetParam();
  StartLevel(level);
  ConfirmObjective();
  // Levels 14 to 16 have two stages, and their criminals belong to the second. Raising the drop
  // event stands in for carrying the first civilian there, and four seconds cover the fade.
  if (level >= 14) {
    // The gang's second stage: the first civilian is dropped, the fade brings the criminals.
    game::DropPerson::OnDropingPosition.Raise();
    engine().RunFor(4.f);
  }
  EXPECT_GT(Hub().totalEnemiesToKill(), 0) << "the kill target is announced";
  // In the two-stage levels the kills unlock the second pick-up spot, since the first one served
  // the civilian already dropped.
  SceneObject* pick = Under(level, level >= 14 ? "PickUpSpot2" : "PickUpSpot");
  ASSERT_TRUE(pick);
  EXPECT_FALSE(pick->activeSelf()) << "no pick-up before the kills";
  KillEveryEnemy();
  EXPECT_TRUE(pick->activeSelf()) << "level " << level;
  // The last kill must leave time running at normal speed, neither paused nor slowed, because the
  // player still has a person to pick up.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(GameConstants::levelComplete);
}

INSTANTIATE_TEST_SUITE_P(DualLevels, HandOver, ::testing::Values(8, 10, 12, 13, 14, 15, 16));

TEST_F(LevelOpeningsTest, WaveBattlesShowTheWavesClearedWhenPausedAndSaveTheBest) {
  StartLevel(17);
  ConfirmObjective();
  for (int wave = 0; wave < 2; ++wave) {
    // Each wave must appear within five seconds of the one before it being cleared; the loop
    // clears two of them.
    ASSERT_TRUE(engine().RunUntil([] { return !Scene::FindAllWithTag("Enemy").empty(); }, 5.f));
    KillEveryEnemy();
  }
  // The best is saved as the waves are cleared, before the level ends or is paused.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::MyPlayerPrefs::BestWaves(17)), 2);
  ASSERT_TRUE(engine::UiInteraction::PressButton("PauseButton"));
  engine().Step();
  SceneObject* waves = Scene::Find("PauseWaves");
  ASSERT_TRUE(waves);
  // Both numbers are 2: nothing was stored before, so this first run is also the best one.
  EXPECT_EQ(waves->GetInChildren<engine::Text>()->text, "WAVES CLEARED 2   BEST 2");
}

}  // namespace
