// The level selection as the game scene builds it: lock overlays, card presses, back, and the
// list keeping the focused card in view.
#include "menus/LevelSelectionScript.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/menus/LevelSelectionBuilder.h"
#include "scenes/menus/MenuFixture.h"
#include "state/MyPlayerPrefs.h"

using engine::PlayerPrefs;
using game::GameConstants;
using game::MyPlayerPrefs;

namespace {

// The tests open the level selection through the base fixture, press cards by name and read the
// outcome from the active screens, the stored keys and GameConstants.
class LevelSelectionTest : public testsupport::MenuTest {
 protected:
  // The lock overlay has to stay the card's first child for this to work. Its own active flag is
  // read, so the answer does not depend on the screen being shown.
  static bool Locked(int card) {
    return Object("LevelCard" + std::to_string(card)).child(0)->activeSelf();
  }
  game::LevelSelectionScript& Script() {
    return *Object("LevelSelection").Get<game::LevelSelectionScript>();
  }
};

class LockOverlayTest : public LevelSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(LockOverlayTest, OrdinaryCardsAboveTheUnlockedLevelShowTheirLockBattlesNever) {
  const int unlocked = GetParam();
  // With -1 the key is left out altogether, which must behave like 0: the first card open and the
  // next ones locked.
  if (unlocked >= 0) PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, unlocked);
  OpenLevelSelection();
  ASSERT_EQ(Object("LevelCards").childCount(), static_cast<std::size_t>(game::kLevelCardCount));
  // With 5 unlocked, cards 0 to 5 show no lock and cards from 6 up to TotalLevels do. Cards beyond
  // TotalLevels are the battles, which never show one.
  for (int i = 0; i < game::kLevelCardCount; ++i)
    EXPECT_EQ(Locked(i), i > std::max(unlocked, 0) && i <= GameConstants::TotalLevels)
        << "card " << i;
}

INSTANTIATE_TEST_SUITE_P(Unlocked, LockOverlayTest, ::testing::Values(-1, 1, 5, 10));

TEST_F(LevelSelectionTest, LockedCardOnlyClicksAndRemembersItsNumber) {
  OpenLevelSelection();  // nothing unlocked: only level 0 is open
  GameConstants::currentLevel = 0;
  ClearHeard();
  ASSERT_TRUE(Press("LevelCard1"));
  EXPECT_EQ(Clicks(), 1);
  // The script takes the number even though the press is refused. The chosen level in
  // GameConstants is what must stay unchanged.
  EXPECT_EQ(Script().levelNo, 1);
  EXPECT_EQ(GameConstants::currentLevel, 0);
  EXPECT_TRUE(Active("LevelSelection"));
  EXPECT_FALSE(Active("RobotSelection"));
}

struct CardCase {
  int unlocked;
  int card;
};

class OpenCardTest : public LevelSelectionTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(OpenCardTest, OpenCardChoosesTheLevelAndOpensTheGarage) {
  PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, GetParam().unlocked);
  // Without this the garage would run its first-visit demonstration, whose own clicks would spoil
  // the count of one below.
  PlayerPrefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  // Set beforehand so that finding it false afterwards shows that the card press cleared it.
  GameConstants::isWatchVideoLevel = true;
  OpenLevelSelection();
  ClearHeard();
  ASSERT_TRUE(Press("LevelCard" + std::to_string(GetParam().card)));
  EXPECT_EQ(GameConstants::currentLevel, GetParam().card);
  EXPECT_FALSE(GameConstants::isWatchVideoLevel);
  EXPECT_FALSE(Active("LevelSelection"));
  EXPECT_TRUE(Active("RobotSelection"));
  EXPECT_EQ(Clicks(), 1);
}

// Level 0 on a fresh store; the frontier; battle levels whatever their overlay shows.
INSTANTIATE_TEST_SUITE_P(Cards, OpenCardTest,
                         ::testing::Values(CardCase{0, 0}, CardCase{5, 5}, CardCase{10, 10},
                                           CardCase{0, 11}, CardCase{0, 19}));

TEST_F(LevelSelectionTest, OpeningHidesTheMrecAndBackGoesToTheMainMenu) {
  OpenLevelSelection();
  EXPECT_GE(Count(ads, "HideMrecView"), 1);
  ClearHeard();
  ASSERT_TRUE(Press("LevelSelectionBackButton"));
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Count(ads, "ShowInterstitial"), 1);
  // The back button's way to the main menu may take several frames, so the screens are checked
  // only after a wait.
  Frames(30);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "GamePlay");
  EXPECT_TRUE(Active("MainMenu"));
  EXPECT_FALSE(Active("LevelSelection"));
}

TEST_F(LevelSelectionTest, BattleLevelCardPlaysThatLevel) {
  PlayerPrefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  // No unlocked level is stored, yet card 17 opens, because battle levels do not depend on
  // progress.
  OpenGarage(17);
  ASSERT_TRUE(Press("RobotSelectButton"));
  Frames(40);
  EXPECT_EQ(engine::SceneManager::ActiveScene(), "GamePlay");
  EXPECT_FALSE(Active("MainMenu"));
  EXPECT_TRUE(Active("Robot"));
  EXPECT_EQ(game::GameConstants::currentLevel, 17);
}

TEST_F(LevelSelectionTest, FocusedCardIsScrolledIntoViewAndNothingFocusedLeavesTheList) {
  OpenLevelSelection();
  auto& scroll = *Object("LevelScrollView").Get<engine::ScrollRect>();
  // 1 is the top of the list and 0 the bottom.
  ASSERT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);  // top row in view
  engine::EventSystem::Get().SetSelectedGameObject(nullptr);
  Frames(30);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);
  // The button lies outside the scrolled list, so focusing it must not move the list.
  engine::EventSystem::Get().SetSelectedGameObject(&Object("LevelSelectionBackButton"));
  Frames(30);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f) << "not an entry of the list";

  // A card counts as in view only when both its lower and upper edges lie within the list's
  // window, give or take half a unit for rounding.
  auto inView = [](const char* name) {
    const engine::UiRect view = Object("LevelScrollView").Get<engine::RectTransform>()->WorldRect();
    const engine::UiRect card = Object(name).Get<engine::RectTransform>()->WorldRect();
    return card.min.y >= view.min.y - 0.5f && card.max.y <= view.max.y + 0.5f;
  };
  // The last card must start out of view, or finding it in view later would prove nothing about
  // scrolling.
  ASSERT_FALSE(inView("LevelCard19"));
  engine::EventSystem::Get().SetSelectedGameObject(&Object("LevelCard19"));
  // Leaves the list time to move, since it need not jump to the card in one frame. The position is
  // then checked loosely and the card itself strictly.
  Frames(120);
  EXPECT_LT(scroll.verticalNormalizedPosition(), 0.2f);
  EXPECT_TRUE(inView("LevelCard19"));
  EXPECT_FALSE(inView("LevelCard0"));

  // The same way back up, which shows that the list follows the focus in both directions.
  engine::EventSystem::Get().SetSelectedGameObject(&Object("LevelCard0"));
  Frames(120);
  EXPECT_GT(scroll.verticalNormalizedPosition(), 0.8f);
  EXPECT_TRUE(inView("LevelCard0"));
}

}  // namespace
