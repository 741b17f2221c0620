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
  static bool Active(const char* name) {
    engine::SceneObject* o = Scene::FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(GameManagerTest, LevelSelectionWinsOverPlayAndClearsTheFlags) {
  GameConstants::TakeToSs = true;
  GameConstants::PlayLevel = true;
  GameConstants::takeToMm = true;
  Load();
  EXPECT_TRUE(Active("LevelSelection"));
  EXPECT_FALSE(Active("MainMenu"));
  EXPECT_FALSE(GameConstants::TakeToSs || GameConstants::PlayLevel || GameConstants::takeToMm);
}

TEST_F(GameManagerTest, MainMenuFlagBeatsPlayAndLeavesPlaySet) {
  GameConstants::PlayLevel = true;
  GameConstants::takeToMm = true;
  Load();
  EXPECT_TRUE(Active("MainMenu"));
  EXPECT_FALSE(Active("Robot"));
  EXPECT_FALSE(GameConstants::takeToMm);
  EXPECT_TRUE(GameConstants::PlayLevel);
}

TEST_F(GameManagerTest, ExactlyOneHeroPairComesInForALevel) {
  struct Case {
    int level;
    bool fighting;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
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
  engine::LogCapture log;
  GameConstants::currentLevel = 9;  // the shipped content has fewer levels
  GameConstants::PlayLevel = true;
  Load();
  EXPECT_FALSE(Active("Robot"));
  EXPECT_TRUE(log.Contains("no level configuration for level 9"));
  engine().RunFor(1.f);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "GamePlay");  // via "Loading"
  EXPECT_TRUE(Active("MainMenu"));
}

}  // namespace
