// What the menus tell the player, as the game scene builds them: the level cards' names, kinds
// and unlock lines, the scroll hint, the garage's status line, the settings' ON/OFF and values,
// the main menu's balance, and the focus on the next level after a win.
#include "hud/GpUiManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Content.h"
#include "scenes/LevelContent.h"
#include "scenes/menus/LevelSelectionBuilder.h"
#include "scenes/menus/MenuFixture.h"
#include "scenes/menus/RobotContent.h"
#include "state/MyPlayerPrefs.h"

using engine::PlayerPrefs;
using game::MyPlayerPrefs;

namespace {

// The helpers read what the built screens really show, so the tests compare words and positions,
// not the code that sets them.
class MenuContentTest : public testsupport::MenuTest {
 protected:
  // The text of the label object under a parent, or "<none>".
  static std::string TextOf(const std::string& parent, const std::string& label) {
    engine::SceneObject* o = Object(parent).FindDescendant(label);
    auto* t = o ? o->GetInChildren<engine::Text>(true) : nullptr;
    return t ? t->text : "<none>";
  }
  static bool InView(const std::string& card) {
    // Compares top and bottom edges only, with half a unit of slack for rounding; a card partly
    // cut off counts as out of view.
    const engine::UiRect view = Object("LevelScrollView").Get<engine::RectTransform>()->WorldRect();
    const engine::UiRect r = Object(card).Get<engine::RectTransform>()->WorldRect();
    return r.min.y >= view.min.y - 0.5f && r.max.y <= view.max.y + 0.5f;
  }
  static std::string Focused() {
    engine::SceneObject* o = engine::EventSystem::Get().currentSelectedGameObject();
    return o ? o->name() : "<nothing>";
  }
};

TEST_F(MenuContentTest, EveryCardShowsNameAndKindAndALockedOneWhatOpensIt) {
  // The value is the highest open card, counted from zero: cards 0 to 4 are open and card 5 is the
  // first locked one.
  PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 4);
  OpenLevelSelection();
  game::ContentError error;
  // The expected names and kinds come from the same levels.json, so changing a level's content
  // does not break the test.
  const auto levels = game::ParseLevels(game::Content::File("levels.json"), "levels.json", error);
  ASSERT_TRUE(levels) << error.message;
  for (int i = 0; i < game::kLevelCardCount; ++i) {
    const std::string card = "LevelCard" + std::to_string(i);
    const game::LevelEntry& e = (*levels)[static_cast<std::size_t>(i)];
    EXPECT_EQ(TextOf(card, "Name"), e.name) << card;
    // The order matters when a level has several flags: dual wins over fighting, then rescue, then
    // shooting. A level with none of them is a tutorial.
    const std::string kind = e.dual       ? "DUAL"
                             : e.fighting ? "FIGHTING"
                             : e.rescue   ? "RESCUE"
                             : e.shooting ? "SHOOTING"
                                          : "TUTORIAL";
    EXPECT_EQ(TextOf(card, "Kind"), kind) << card;
  }
  // The line names the card just before: card 5 asks for level 4, card 10 for level 9.
  EXPECT_EQ(TextOf("LevelCard5", "LockText"), "Win level 4");
  EXPECT_EQ(TextOf("LevelCard10", "LockText"), "Win level 9");
  // Open cards have the lock text object too, only inactive, so being shown is checked apart from
  // the words.
  EXPECT_TRUE(Object("LevelCard5").FindDescendant("LockText")->activeInHierarchy());
  EXPECT_FALSE(Object("LevelCard4").FindDescendant("LockText")->activeInHierarchy());

  // More cards below the view: the hint shows until the list's end is in view.
  auto& scroll = *Object("LevelScrollView").Get<engine::ScrollRect>();
  EXPECT_TRUE(Active("ScrollHint"));
  // The focus is taken off the cards before scrolling and then put on the back button, so that the
  // position set here is not tied to a focused card.
  engine::EventSystem::Get().SetSelectedGameObject(nullptr);
  // Zero is the bottom of the list and one is the top.
  scroll.SetVerticalNormalizedPosition(0.f);
  engine::EventSystem::Get().SetSelectedGameObject(&Object("LevelSelectionBackButton"));
  Frames(2);
  EXPECT_FALSE(Active("ScrollHint")) << "the last row is in view";
  // Scrolling back up must bring the hint back: it follows the position and is not put away for
  // good once the end has been seen.
  scroll.SetVerticalNormalizedPosition(0.5f);
  Frames(2);
  EXPECT_TRUE(Active("ScrollHint"));
}

// One garage state: which robot, how far the coins fall short, and whether it was bought before.
struct StatusCase {
  const char* name;
  int robot;
  int coinsBelowPrice;  // coins = price - this
  bool owned;
  const char* expected;  // "%d" stands for the coins missing
};

class GarageStatusTest : public MenuContentTest,
                         public ::testing::WithParamInterface<StatusCase> {};

TEST_P(GarageStatusTest, StatusLineSaysOwnedOrTheCoinsMissing) {
  const StatusCase& c = GetParam();
  const int price = game::Robots()[static_cast<std::size_t>(c.robot)].price;
  PlayerPrefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  // A shortfall larger than the price is held at zero coins, so 1000000 simply means an empty
  // purse whatever the robot costs.
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, std::max(0, price - c.coinsBelowPrice));
  if (c.owned) PlayerPrefs::SetInt("robot" + std::to_string(c.robot), 1);
  OpenGarage();
  // The garage shows robot 0 first and each press moves on by one, so the index is also the number
  // of presses.
  for (int i = 0; i < c.robot; ++i) ASSERT_TRUE(Press("RobotRightArrow"));
  std::string expected = c.expected;
  // With an empty purse the whole price is missing, so the smaller of price and shortfall is the
  // number shown: the price for NoCoins, 1 for OneShort.
  if (const auto at = expected.find("%d"); at != std::string::npos)
    expected.replace(at, 2, std::to_string(std::min(price, c.coinsBelowPrice)));
  EXPECT_EQ(TextOf("RobotSelection", "RobotStatus"), expected);
  // Robot 0 comes with the game: it reads OWNED and has no buy button although the case stores
  // nothing for it.
  EXPECT_EQ(Active("RobotBuyButton"), !c.owned && c.robot != 0);

  if (!c.owned && c.robot != 0) {
    // BUY still asks first; a short balance ends in the not-enough-coins dialog.
    ASSERT_TRUE(Press("RobotBuyButton"));
    EXPECT_TRUE(Active("ConfirmationDialogue"));
    ASSERT_TRUE(Press("BuyYesButton"));
    // Having exactly the price is enough, so a shortfall of 0 must end in the success dialog and a
    // shortfall of 1 in the other.
    EXPECT_EQ(Active("NotEnoughCoinsDialogue"), c.coinsBelowPrice > 0);
    EXPECT_EQ(Active("PurchaseSuccessfulDialogue"), c.coinsBelowPrice <= 0);
    if (c.coinsBelowPrice <= 0) {
      // The status line behind the dialog must already have changed, without the garage being
      // opened again.
      EXPECT_EQ(TextOf("RobotSelection", "RobotStatus"), "OWNED");
    }
  }
}

// An affordable robot shows an empty line: there is nothing missing to report, and BUY is the way
// on.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageStatusTest,
    ::testing::Values(StatusCase{"FirstRobot", 0, 1000000, false, "OWNED"},
                      StatusCase{"Owned", 2, 1000000, true, "OWNED"},
                      StatusCase{"NoCoins", 1, 1000000, false, "NEED %d MORE COINS"},
                      StatusCase{"OneShort", 3, 1, false, "NEED %d MORE COINS"},
                      StatusCase{"ExactlyEnough", 4, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuContentTest, SettingsTogglesReadOnOffAndSlidersTheirValues) {
  engine::SceneManager::LoadImmediately("GamePlay");
  Frames(2);
  ASSERT_TRUE(Press("SettingsButton"));
  for (const char* toggle : {"InvertLookToggle", "LeftHandedToggle"}) {
    auto& t = *Object(toggle).Get<engine::Toggle>();
    // The first state is read, not assumed, so the test holds whichever way a toggle starts.
    const std::string off = TextOf(toggle, "State");
    EXPECT_EQ(off, t.isOn() ? "ON" : "OFF") << toggle;
    ASSERT_TRUE(engine::UiInteraction::PressToggle(toggle));
    Frames(1);
    EXPECT_EQ(TextOf(toggle, "State"), t.isOn() ? "ON" : "OFF") << toggle;
    // Matching isOn is not enough: if the press did nothing, label and toggle would still agree.
    // The label must also have changed.
    EXPECT_NE(TextOf(toggle, "State"), off) << toggle;
    // The second press puts the setting back and checks the step in the other direction.
    ASSERT_TRUE(engine::UiInteraction::PressToggle(toggle));
    Frames(1);
    EXPECT_EQ(TextOf(toggle, "State"), off) << toggle;
  }
  // Saved values show at once; a moved slider's label follows it.
  EXPECT_EQ(TextOf("SettingsPanel", "MusicSliderValue"), "40%");
  EXPECT_EQ(TextOf("SettingsPanel", "SoundSliderValue"), "80%");
  // `value` is the handle's place from 0 to 1 and `shown` is the setting it stands for. The ends
  // show the ranges: UI scale reads 1.5x at 1, and look sensitivity reads 0.25x, not zero, at 0.
  const struct {
    const char* slider;
    float value;
    const char* shown;
  } moves[] = {{"MusicSlider", 0.25f, "25%"},
               {"SoundSlider", 1.f, "100%"},
               {"UiScaleSlider", 1.f, "1.5x"},
               {"LookSensitivitySlider", 0.f, "0.25x"},
               {"DeadZoneSlider", 0.f, "0%"}};
  for (const auto& m : moves) {
    ASSERT_TRUE(engine::UiInteraction::SetSlider(m.slider, m.value)) << m.slider;
    Frames(1);
    EXPECT_EQ(TextOf("SettingsPanel", std::string(m.slider) + "Value"), m.shown) << m.slider;
  }
}

// One whole trip: the balance on the menu, a battle level won, NEXT, the level selection with
// the next level's card focused and in view, back to the menu with the reward on the balance.
TEST_F(MenuContentTest, BalanceFollowsTheStoreAndAWinFocusesTheNextLevel) {
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, 120);
  PlayerPrefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  engine::SceneManager::LoadImmediately("GamePlay");
  Frames(2);
  ASSERT_TRUE(Active("MainMenu"));
  EXPECT_EQ(TextOf("MainMenu", "CoinBalanceText"), "120");
  // The store is changed directly, with no button or event, so the label has to pick up the new
  // balance by itself within a frame.
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, 125);
  Frames(1);
  EXPECT_EQ(TextOf("MainMenu", "CoinBalanceText"), "125") << "a claim over the menu shows at once";

  constexpr int kWon = 13;
  StartLevel(kWon);
  // Buttons are waited for until they can be pressed, not just until they exist, since dialogs
  // come up over time.
  ASSERT_TRUE(engine().RunUntil([] { return Pressable("ObjectiveOkButton"); }, 30.f));
  ASSERT_TRUE(Press("ObjectiveOkButton"));
  // The win is announced straight to the UI manager instead of playing the level through; the
  // reward and the unlocking follow from that.
  game::GpUiManager::instance.Require().ShowLevelCompleteDialogue();
  ASSERT_TRUE(engine().RunUntil([] { return Pressable("NextButton"); }, 10.f));
  ASSERT_TRUE(Press("NextButton"));
  // The level selection can exist while the ad loading panel is still up, so both conditions must
  // hold before the focus is read.
  ASSERT_TRUE(engine().RunUntil(
      [] {
        engine::SceneObject* o = engine::Scene::Find("LevelSelection");
        return o && !engine::Scene::Find("LoadingAdsPanel");
      },
      12.f));
  // Gives the focus and the scrolling time to settle on the card.
  Frames(60);
  // Level 13 was won, so card 14 must have the focus. InView then checks that the list was
  // scrolled to it as well.
  const std::string next = "LevelCard" + std::to_string(kWon + 1);
  EXPECT_EQ(Focused(), next);
  EXPECT_TRUE(InView(next));

  ASSERT_TRUE(Press("LevelSelectionBackButton"));
  ASSERT_TRUE(engine().RunUntil([] { return engine::Scene::Find("MainMenu") != nullptr; }, 5.f));
  Frames(2);
  // 125 before the level plus a reward of 50; the balance has to survive the change from menu to
  // level and back.
  EXPECT_EQ(TextOf("MainMenu", "CoinBalanceText"), "175");
}

}  // namespace
