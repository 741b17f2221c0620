// The garage as the game scene builds it, operated through its buttons.
#include "level/GamePlayManager.h"
#include "menus/RobotSelectionHandler.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuFixture.h"
#include "scenes/menus/RobotContent.h"
#include "state/MyPlayerPrefs.h"

using engine::PlayerPrefs;
using game::GameConstants;
using game::MyPlayerPrefs;

namespace {

// Drives the garage only through its buttons. A test seeds PlayerPrefs first, opens the garage
// through a level card, and calls ClearHeard just before the action whose clicks and ad requests
// it counts. Results are then read from the store, from which objects are active, and from the
// handler.
class RobotSelectionTest : public testsupport::MenuTest {
 protected:
  // The first-visit demonstration already seen.
  void Returning() { PlayerPrefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1); }
  // Looks the handler up anew on each call, so a test need not keep a reference across a scene
  // load. Object also finds inactive objects, which lets this work while the garage is closed, and
  // throws when the name is absent.
  game::RobotSelectionHandler& Garage() {
    return *Object("RobotSelection").Get<game::RobotSelectionHandler>();
  }
  std::string Coins() { return Garage().totalCoinsText->text; }
  // Reads the button's own flag, not whether its object is active, so a button inside a closed
  // dialogue can still count as interactable.
  static bool Interactable(const char* name) {
    return Object(name).Get<engine::Button>()->interactable;
  }
  // The price is copied out before the temporary list is destroyed. The index is not
  // range-checked, so robot must lie between 0 and the list's size minus one.
  int PriceOf(int robot) { return game::Robots()[static_cast<std::size_t>(robot)].price; }
  // Counts presses from the robot now shown, so it reaches the given robot only from robot 0,
  // where each opening starts: ShowRobot(2) presses the arrow twice. A failed ASSERT leaves this
  // helper alone, and the calling test runs on.
  void ShowRobot(int robot) {
    for (int i = 0; i < robot; ++i) ASSERT_TRUE(Press("RobotRightArrow"));
  }
};

// Returning is deliberately not called here, so pressing the card starts the demonstration. The
// checks after it cover what it may leave behind: saved keys, coins, open dialogues, disabled
// buttons and changed scales.
TEST_F(RobotSelectionTest, FirstVisitDemonstratesBuyingAndBuysNothing) {
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, 10000);
  OpenLevelSelection();
  ClearHeard();
  ASSERT_TRUE(Press("LevelCard0"));

  // The visit itself must save this flag. It is the same one Returning seeds to keep the
  // demonstration from running.
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::RobotSelectionFirstTime), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 10000);
  // HasKey is asked because GetInt gives 0 for an absent key, which would hide a key written with
  // the value 0.
  for (const std::string* key : {&MyPlayerPrefs::robot1, &MyPlayerPrefs::robot2,
                                 &MyPlayerPrefs::robot3, &MyPlayerPrefs::robot4})
    EXPECT_FALSE(PlayerPrefs::HasKey(*key)) << *key;
  // The card's click, then buy, yes and ok of the demonstration.
  EXPECT_EQ(Clicks(), 4);
  // One interstitial and two medium rectangles match a real purchase, as RobotPurchaseTest counts
  // them; the third rectangle comes from opening the garage.
  EXPECT_EQ(Count(ads, "ShowInterstitial"), 1);
  EXPECT_EQ(Count(ads, "ShowMrecView"), 3);  // the opening's and the demonstration's two
  // Answering no asks for a rewarded video, so zero here shows that the demonstration did not take
  // that way out.
  EXPECT_EQ(Count(ads, "ShowRewardedVideo"), 0);
  for (const char* dialog :
       {"ConfirmationDialogue", "PurchaseSuccessfulDialogue", "NotEnoughCoinsDialogue"})
    EXPECT_FALSE(Active(dialog)) << dialog;
  for (const char* button :
       {"RobotSelectButton", "RobotBackButton", "RobotRightArrow", "RobotLeftArrow", "BuyNoButton"})
    EXPECT_TRUE(Interactable(button)) << button;
  EXPECT_FALSE(Garage().isShowingTutorial);
  // An exact comparison: the yes and ok buttons have to end at 0.8 on all three axes, with no
  // allowance for a scale left slightly off.
  EXPECT_EQ(Object("BuyYesButton").transform().localScale(), glm::vec3(0.8f));
  EXPECT_EQ(Object("PurchaseOkButton").transform().localScale(), glm::vec3(0.8f));
  // Robot 0 as after any opening: owned, selectable, marked as the saved choice.
  EXPECT_TRUE(Active("Robot0Picture"));
  EXPECT_TRUE(Active("RobotSelectButton"));
  EXPECT_TRUE(Active("SelectedMarker"));
  EXPECT_FALSE(Active("LockedOverlay"));
  EXPECT_FALSE(Active("RobotBuyButton"));
  EXPECT_EQ(Coins(), "10000");
}

// The counterpart of the first visit: the same press with the flag already saved gives one click
// instead of four, one medium rectangle instead of three, and no interstitial.
TEST_F(RobotSelectionTest, SecondVisitRunsNoDemonstration) {
  Returning();
  OpenLevelSelection();
  ClearHeard();
  Press("LevelCard0");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Count(ads, "ShowInterstitial"), 0);
  EXPECT_EQ(Count(ads, "ShowMrecView"), 1);
}

// One purchase attempt. An offset of 0 seeds exactly the price and -1 seeds one coin less.
struct Balance {
  int robot;
  int offset;  // coins relative to the price
  bool bought;
};

class RobotPurchaseTest : public RobotSelectionTest,
                          public ::testing::WithParamInterface<Balance> {};

// Both outcomes run through the same presses, and each expectation switches on b.bought. The
// boundary matters: a balance equal to the price must buy, so the comparison in the game has to
// include equality.
TEST_P(RobotPurchaseTest, ExactBalanceBuysAndOneShortIsRefused) {
  const Balance b = GetParam();
  const int price = PriceOf(b.robot);
  // A price of 0 would make the refused case seed -1 coins and leave nothing to buy, so the test
  // stops here first.
  ASSERT_GT(price, 0);
  Returning();
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, price + b.offset);
  // An arbitrary marker value. Spending must lower the balance without touching the total ever
  // earned, whichever way the purchase ends.
  PlayerPrefs::SetInt(MyPlayerPrefs::totalCoinsEarned, 777);
  OpenGarage();
  ShowRobot(b.robot);
  ASSERT_TRUE(Active("RobotBuyButton"));
  EXPECT_TRUE(Active("LockedOverlay"));
  EXPECT_EQ(Garage().cost->text, std::to_string(price));
  // Cleared after the arrows were pressed, so only the buy and yes presses enter the counts below.
  ClearHeard();
  ASSERT_TRUE(Press("RobotBuyButton"));
  EXPECT_TRUE(Active("ConfirmationDialogue"));
  ASSERT_TRUE(Press("BuyYesButton"));

  // Builds the store key from the index, for example "robot4" for robot 4, so one test body serves
  // every row.
  const std::string key = "robot" + std::to_string(b.robot);
  EXPECT_FALSE(Active("ConfirmationDialogue"));
  EXPECT_EQ(Active("PurchaseSuccessfulDialogue"), b.bought);
  EXPECT_EQ(Active("NotEnoughCoinsDialogue"), !b.bought);
  // A purchase at offset 0 leaves price - price = 0. The refused branch is written for offset -1,
  // so a row with another offset needs this expectation changed as well.
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), b.bought ? 0 : price - 1);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned), 777);
  EXPECT_EQ(PlayerPrefs::HasKey(key), b.bought);
  EXPECT_EQ(PlayerPrefs::GetInt(key), b.bought ? 1 : 0);
  EXPECT_EQ(Active("RobotSelectButton"), b.bought);
  EXPECT_EQ(Active("RobotBuyButton"), !b.bought);
  EXPECT_EQ(Active("LockedOverlay"), !b.bought);
  EXPECT_EQ(Coins(), std::to_string(PlayerPrefs::GetInt(MyPlayerPrefs::coins)));
  // One click each for buy and yes. The ad counts below are the same for a purchase and a refusal.
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(Count(ads, "ShowInterstitial"), 1);
  EXPECT_EQ(Count(ads, "ShowMrecView"), 2);

  // Each outcome has its own ok button. After the press both dialogues must be closed, including
  // the one that should not have opened.
  ASSERT_TRUE(Press(b.bought ? "PurchaseOkButton" : "NotEnoughCoinsOkButton"));
  EXPECT_FALSE(Active("PurchaseSuccessfulDialogue"));
  EXPECT_FALSE(Active("NotEnoughCoinsDialogue"));
}

// Takes the first and the last robot that cost coins, each with the exact price and with one coin
// less. Robot 0 is free and has no purchase to test.
INSTANTIATE_TEST_SUITE_P(Balances, RobotPurchaseTest,
                         ::testing::Values(Balance{1, 0, true}, Balance{1, -1, false},
                                           Balance{4, 0, true}, Balance{4, -1, false}));

// The confirmation opens whether or not the balance covers the price, so 5000 needs no relation to
// robot 2's cost. Clearing after the buy press leaves only the no button's click and video to
// count.
TEST_F(RobotSelectionTest, NoAnswersTheConfirmationWithARewardedVideoAndKeepsTheCoins) {
  Returning();
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, 5000);
  OpenGarage();
  ShowRobot(2);
  Press("RobotBuyButton");
  ClearHeard();
  Press("BuyNoButton");
  EXPECT_FALSE(Active("ConfirmationDialogue"));
  EXPECT_EQ(Count(ads, "ShowRewardedVideo"), 1);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 5000);
  EXPECT_FALSE(PlayerPrefs::HasKey(MyPlayerPrefs::robot2));
}

// Ownership and the saved choice are separate: robots 1 and 3 are both owned, but only 3 is saved
// in prev_robot. At robot 1 the select button therefore shows without the marker.
TEST_F(RobotSelectionTest, SelectedMarkerFollowsTheSavedRobotOnly) {
  Returning();
  PlayerPrefs::SetInt(MyPlayerPrefs::prev_robot, 3);
  PlayerPrefs::SetInt(MyPlayerPrefs::robot3, 1);
  PlayerPrefs::SetInt(MyPlayerPrefs::robot1, 1);
  OpenGarage();
  for (int robot = 0; robot < 5; ++robot) {
    SCOPED_TRACE("robot " + std::to_string(robot));
    EXPECT_TRUE(Active("Robot" + std::to_string(robot) + "Picture"));
    // The picture's 3D model stands alone on the garage's stage.
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(Active("RobotPreview" + std::to_string(other)), other == robot) << other;
    EXPECT_EQ(Active("SelectedMarker"), robot == 3);
    // Robot 0 is free and 1 and 3 were seeded as owned. Robots 2 and 4 have no key, so they offer
    // no selection.
    EXPECT_EQ(Active("RobotSelectButton"), robot == 0 || robot == 1 || robot == 3);
    // The right arrow is hidden at robot 4, so the walk makes four presses for five robots.
    if (robot < 4) Press("RobotRightArrow");
  }
}

// Ownership means a stored value of exactly 1. A test for non-zero would hand out the robot for a
// stored 2.
TEST_F(RobotSelectionTest, AKeyHoldingTwoIsNotOwned) {
  Returning();
  PlayerPrefs::SetInt(MyPlayerPrefs::robot2, 2);
  OpenGarage();
  ShowRobot(2);
  EXPECT_TRUE(Active("RobotBuyButton"));
  EXPECT_FALSE(Active("RobotSelectButton"));
}

TEST_F(RobotSelectionTest, ArrowsStayInRangeAndReopeningStartsAtRobotZero) {
  Returning();
  OpenGarage();
  EXPECT_FALSE(Active("RobotLeftArrow"));
  ShowRobot(4);
  EXPECT_FALSE(Active("RobotRightArrow"));
  EXPECT_TRUE(Active("RobotLeftArrow"));
  // Taken by value: a reference obtained through operator[] would dangle once the temporary list
  // is gone.
  const game::RobotEntry last = game::Robots()[4];  // Robots() returns a fresh list
  // The bar uses the power figure directly as its fill, so 1 means a full bar. ParseRobots refuses
  // 1.5 for the same field.
  EXPECT_FLOAT_EQ(Object("PowerBarFill").Get<engine::Image>()->fillAmount(), last.power);

  ClearHeard();
  ASSERT_TRUE(Press("RobotBackButton"));
  EXPECT_EQ(Count(ads, "ShowRewardedVideo"), 1);
  EXPECT_FALSE(GameConstants::PlayLevel);
  EXPECT_TRUE(Active("LevelSelection"));
  EXPECT_FALSE(Active("RobotSelection"));
  EXPECT_FALSE(Active("GarageStage")) << "the 3D stage stays on with the garage closed";
  // The scene is not loaded again between the two visits, so robot 4 would still be showing unless
  // opening the garage resets the index, the pictures and the arrows.
  Press("LevelCard0");
  EXPECT_EQ(Garage().currentRobot, 0);
  EXPECT_TRUE(Active("Robot0Picture"));
  EXPECT_FALSE(Active("Robot4Picture"));
  EXPECT_FALSE(Active("RobotLeftArrow"));
  EXPECT_TRUE(Active("RobotRightArrow"));
}

// Follows the choice across two scene loads. Level and robot travel in GameConstants, and the
// robot is also saved in prev_robot for the marker on later visits.
TEST_F(RobotSelectionTest, SelectStartsTheChosenLevelInThatRobotsSkin) {
  Returning();
  PlayerPrefs::SetInt(MyPlayerPrefs::robot2, 1);
  PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 1);
  OpenGarage(1);
  ShowRobot(2);
  ClearHeard();
  ASSERT_TRUE(Press("RobotSelectButton"));
  EXPECT_EQ(Count(ads, "ShowInterstitial"), 1);
  EXPECT_EQ(GameConstants::currentRobot, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::prev_robot), 2);
  EXPECT_EQ(GameConstants::currentLevel, 1);
  EXPECT_TRUE(GameConstants::PlayLevel);

  Frames(30);  // "Loading", then "GamePlay" with the level
  ASSERT_EQ(engine::SceneManager::ActiveScene(), "GamePlay");
  EXPECT_TRUE(Active("Robot"));
  auto* hub = Object("GamePlayManager").Get<game::GamePlayManager>();
  // The checks run from left to right, so a missing hub or material fails the assertion before
  // anything is read through it.
  ASSERT_TRUE(hub && hub->robotMaterial && hub->robotMaterial->mainTexture);
  EXPECT_EQ(hub->robotMaterial->mainTexture->name(), "RobotSkin2");
}

// Asks the SDK what is visible instead of counting requests, since a request to show says nothing
// about a later hide. The second visit catches state left over from the first.
TEST_F(RobotSelectionTest, BackToTheLevelSelectionTakesTheGaragesMrecDownEveryTime) {
  Returning();
  // The cast gives null for any other SDK type, and the assertion stops the test before the
  // pointer is used.
  auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(game::AdManager::Sdk().get());
  ASSERT_TRUE(sdk) << "the house-ads SDK draws the ads a player sees";
  OpenLevelSelection();
  for (int visit = 1; visit <= 2; ++visit) {
    ASSERT_TRUE(Press("LevelCard0"));
    engine().RunFor(2.f);
    ASSERT_TRUE(sdk->visible().mrecView.visible) << "the garage shows its medium rectangle";
    ASSERT_TRUE(Press("RobotBackButton"));
    engine().RunFor(2.f);
    ASSERT_TRUE(Active("LevelSelection"));
    EXPECT_FALSE(sdk->visible().mrecView.visible) << "back from visit " << visit;
  }
}

// The screen size is set before the garage opens, so the layout is built for the small window.
// Only horizontal positions are compared.
TEST_F(RobotSelectionTest, OnTheSmallestWindowThePictureAndTheStatsStayApartAndOnScreen) {
  engine::EventSystem::Get().SetScreenSize({640.f, 360.f});
  Returning();
  OpenGarage();
  const engine::UiRect canvas = Object("Canvas").Get<engine::Canvas>()->rect();
  const engine::UiRect picture = engine::Canvas::WorldRectOf(Object("RobotStage"));
  const engine::UiRect stats = engine::Canvas::WorldRectOf(Object("Stats"));
  // The picture has to lie entirely to the left of the stats; touching edges are allowed.
  EXPECT_LE(picture.max.x, stats.min.x);
  for (const engine::UiRect& r : {picture, stats}) {
    EXPECT_GE(r.min.x, canvas.min.x);
    EXPECT_LE(r.max.x, canvas.max.x);
  }
}

// The skin number has to equal the list position because a chosen robot's texture is named after
// it, as with "RobotSkin2" for robot 2.
TEST(RobotContent, ShippedGarageHasFiveRobotsWithRobotZeroFree) {
  const auto robots = game::Robots();
  ASSERT_EQ(robots.size(), 5u);
  EXPECT_EQ(robots[0].price, 0);
  for (std::size_t i = 0; i < robots.size(); ++i) EXPECT_EQ(robots[i].skin, static_cast<int>(i));
}

// Starts from a valid document made of the defaults and breaks one thing in each copy, so every
// rejection has a single cause. The other two inputs are a null document and a top-level array.
TEST(RobotContent, BadFilesFallBackToTheBuiltInGarage) {
  nlohmann::json good = {{"robots", nlohmann::json::array()}};
  for (const auto& r : game::DefaultRobots())
    good["robots"].push_back({{"name", r.name},
                              {"model", r.model},
                              {"skin", r.skin},
                              {"price", r.price},
                              {"stamina", r.stamina},
                              {"health", r.health},
                              {"energy", r.energy},
                              {"power", r.power}});
  EXPECT_EQ(game::ParseRobots(good, "t").size(), 5u);
  auto four = good;
  // Removes the last entry and leaves four, which shows that the number of robots is itself
  // checked.
  four["robots"].erase(4);
  auto negativePrice = good;
  negativePrice["robots"][2]["price"] = -5;
  auto overfull = good;
  overfull["robots"][1]["power"] = 1.5;
  auto noName = good;
  noName["robots"][3].erase("name");
  for (const auto& bad :
       {nlohmann::json(), nlohmann::json::parse("[1]"), four, negativePrice, overfull, noName}) {
    const auto robots = game::ParseRobots(bad, "t");
    ASSERT_EQ(robots.size(), 5u);
    // One bad entry replaces the whole list: a missing name in entry 3 brings back the default
    // garage, and the price of -5 in entry 2 must not survive.
    EXPECT_EQ(robots[2].price, game::DefaultRobots()[2].price);
  }
}

}  // namespace
