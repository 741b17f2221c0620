/*
 * Loads the GamePlay scene with different start flags and checks which panel or hero comes up. The
 * flags are static members of GameConstants and are read during the load, so they must be set
 * before Load is called. Level selection takes precedence over the main menu, and the main menu
 * over playing a level.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "level/EnemyDied.h"
#include "menus/GameManager.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

using engine::Scene;
using game::GameConstants;

namespace {

class GameManagerTest : public testsupport::GameTest {
 protected:
  void Load() {
    game::RegisterScenes();
    engine::SceneManager::LoadImmediately("GamePlay");
  }
  // The search includes inactive objects, so a hidden panel is found and reported as false. A name
  // that does not exist also gives false.
  static bool Active(const char* name) {
    engine::SceneObject* o = Scene::FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(GameManagerTest, LevelSelectionWinsOverPlayAndClearsTheFlags) {
  GameConstants::TakeToSs = true;
  GameConstants::PlayLevel = true;
  GameConstants::takeToMm = true;
  std::vector<std::string> ads;
  game::AdManager::SetTraceObserver([&ads](const std::string& op) { ads.push_back(op); });
  Load();
  EXPECT_FALSE(GameConstants::TakeToSs || GameConstants::PlayLevel || GameConstants::takeToMm);
  EXPECT_TRUE(Active("LoadingAdsPanel"));
  // 5.9 s and then 0.2 s more fall on either side of the six-second cover, so opening too early
  // fails as well as opening too late.
  engine().RunFor(5.9f);
  EXPECT_FALSE(Active("LevelSelection"));
  EXPECT_EQ(std::count(ads.begin(), ads.end(), "HideMrecView"), 0);
  engine().RunFor(0.2f);
  EXPECT_TRUE(Active("LevelSelection")) << "six seconds later the cover opens the selection";
  EXPECT_FALSE(Active("LoadingAdsPanel"));
  EXPECT_FALSE(Active("MainMenu"));
  EXPECT_GE(std::count(ads.begin(), ads.end(), "HideMrecView"), 1);
  auto* sound = game::SoundManager::instance.get();
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->ss->isPlaying());
  EXPECT_FALSE(sound->mm->isPlaying()) << "selection music alone";
  // The observer refers to the local vector, so it is removed before that vector goes away.
  game::AdManager::SetTraceObserver(nullptr);
}

TEST_F(GameManagerTest, MainMenuFlagBeatsPlayAndLeavesPlaySet) {
  GameConstants::PlayLevel = true;
  GameConstants::takeToMm = true;
  Load();
  EXPECT_TRUE(Active("MainMenu"));
  EXPECT_FALSE(Active("Robot"));
  EXPECT_FALSE(GameConstants::takeToMm);
  // Unlike level selection, which clears all three flags, the menu leaves the play request
  // standing.
  EXPECT_TRUE(GameConstants::PlayLevel);
}

TEST_F(GameManagerTest, ExactlyOneHeroPairComesInForALevel) {
  struct Case {
    int level;
    bool fighting;
  };
  for (const Case c : {Case{1, false}, Case{3, true}}) {
    // The reset comes first in each round, so the second level does not start from the first one's
    // objects, and the flags are set after it.
    engine().ResetForTests();
    GameConstants::currentLevel = c.level;
    GameConstants::PlayLevel = true;
    Load();
    EXPECT_FALSE(GameConstants::PlayLevel);
    EXPECT_EQ(Active("Robot"), !c.fighting) << c.level;
    EXPECT_EQ(Active("RobotCamera"), !c.fighting) << c.level;
    EXPECT_EQ(Active(game::EnemyDied::kPlayerFighterName), c.fighting) << c.level;
    EXPECT_EQ(Active("FighterCamera"), c.fighting) << c.level;
    EXPECT_TRUE(Active("LevelHandler"));
    EXPECT_TRUE(Active("Environment"));
  }
}

TEST_F(GameManagerTest, UnknownLevelGoesBackToTheMenuWithoutAHero) {
  // The capture must exist before Load, because the message is logged during the load.
  engine::LogCapture log;
  GameConstants::currentLevel = 20;  // the shipped content has levels 0 to 19
  GameConstants::PlayLevel = true;
  Load();
  EXPECT_FALSE(Active("Robot"));
  EXPECT_TRUE(log.Contains("no level configuration for level 20"));
  engine().RunFor(1.f);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "GamePlay");  // via "Loading"
  EXPECT_TRUE(Active("MainMenu"));
}

}  // namespace
