// The back key on every screen and dialog of the menus, pressed as a player presses it: down
// for a quarter of a second, then up. Each press closes the dialog on top (through its own
// back button) and does nothing else: the key still held afterwards must not reach the screen
// that comes up under it.
#include <functional>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/RecordingWebOpener.h"
#include "platform/net/WebPage.h"
#include "scenes/menus/MenuFixture.h"
#include "state/MyPlayerPrefs.h"

using engine::PlayerPrefs;
using game::MyPlayerPrefs;

namespace {

class BackKeyTest : public testsupport::MenuTest {
 public:
  // For the cases' openers.
  using MenuTest::Frames;
  using MenuTest::Object;
  using MenuTest::OpenGarage;
  using MenuTest::Press;

 protected:
  void SetUp() override {
    MenuTest::SetUp();
    keys = &engine::Input::UseScripted();
    engine::WebPage::SetOpener(std::make_unique<engine::RecordingWebOpener>());
    PlayerPrefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  }
  void TearDown() override {
    engine::WebPage::SetOpener(nullptr);
    MenuTest::TearDown();
  }

 public:
  void OpenMainMenu() {
    engine::SceneManager::LoadImmediately("GamePlay");
    engine().RunFor(1.5f);
  }

 protected:
  void PressBack() {
    keys->PressKey(engine::Key::Escape);
    engine().RunFor(0.25f);
    keys->ReleaseKey(engine::Key::Escape);
  }
  // Gone with its scene counts as not showing.
  static bool Showing(const char* name) {
    engine::SceneObject* o = engine::Scene::FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  engine::ScriptedInput* keys = nullptr;
};

struct BackCase {
  const char* name;
  std::function<void(BackKeyTest&)> open;
  const char* closes;        // the dialog or screen the press takes away
  const char* thenOnTop;     // what is left showing
  int interstitials;         // asked by the back button itself (the level selection's back)
  int rewardedVideos;        // the same (the garage's back and its purchase dialog's no)
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKeyCases : public BackKeyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyCases, OnePressClosesTheTopDialogAndDoesNothingElse) {
  const BackCase& c = GetParam();
  c.open(*this);
  ASSERT_TRUE(Active(c.closes)) << c.closes;
  ClearHeard();
  PressBack();
  // Long enough for the exit dialog's ad delay and a reload of the menu.
  engine().RunFor(2.5f);
  EXPECT_FALSE(Showing(c.closes)) << c.closes;
  EXPECT_TRUE(Showing(c.thenOnTop)) << c.thenOnTop;
  EXPECT_FALSE(Showing("ExitDialogue")) << "the held key went on to ask to leave";
  EXPECT_EQ(Count(ads, "ShowInterstitial"), c.interstitials);
  EXPECT_EQ(Count(ads, "ShowRewardedVideo"), c.rewardedVideos);
  EXPECT_FALSE(engine().quitRequested());
}

void Open(BackKeyTest& t, const char* button) {
  t.OpenMainMenu();
  ASSERT_TRUE(engine::UiInteraction::PressButton(button)) << button;
  t.Frames(2);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, BackKeyCases,
    ::testing::Values(
        BackCase{"ExitDialog", [](BackKeyTest& t) { Open(t, "QuitButton"); }, "ExitDialogue",
                 "MainMenu", 0, 0},
        BackCase{"RateUs",
                 [](BackKeyTest& t) {
                   PlayerPrefs::SetInt(MyPlayerPrefs::RateIt, 3);
                   t.OpenMainMenu();
                 },
                 "RateUsDialogue", "MainMenu", 0, 0},
        BackCase{"UpdatePrompt",
                 [](BackKeyTest& t) {
                   t.OpenMainMenu();
                   BackKeyTest::Object("UpdatePanel").SetActive(true);
                   t.Frames(2);
                 },
                 "UpdatePanel", "MainMenu", 0, 0},
        BackCase{"Settings", [](BackKeyTest& t) { Open(t, "SettingsButton"); }, "SettingsPanel",
                 "MainMenu", 0, 0},
        BackCase{"AboutUs", [](BackKeyTest& t) { Open(t, "AboutUsButton"); }, "AboutPage",
                 "MainMenu", 0, 0},
        BackCase{"FollowUs",
                 [](BackKeyTest& t) {
                   Open(t, "AboutUsButton");
                   t.Press("FollowUsButton");
                 },
                 "AboutUsPanel", "MainMenu", 0, 0},
        BackCase{"PrivacyPolicy", [](BackKeyTest& t) { Open(t, "PrivacyPolicyButton"); },
                 "PrivacyPolicyPage", "MainMenu", 0, 0},
        BackCase{"PrivacyPolicyOverAbout",
                 [](BackKeyTest& t) {
                   Open(t, "AboutUsButton");
                   t.Press("AboutPolicyPageButton");
                 },
                 "PrivacyPolicyPage", "AboutPage", 0, 0},
        BackCase{"DailyReward",
                 [](BackKeyTest& t) {
                   PlayerPrefs::SetInt(MyPlayerPrefs::playingForTheFirstTime, 0);
                   t.OpenMainMenu();
                 },
                 "DailyAwardDialogue", "MainMenu", 0, 0},
        BackCase{"LevelSelection", [](BackKeyTest& t) { Open(t, "PlayButton"); },
                 "LevelSelection", "MainMenu", 1, 0},
        BackCase{"Garage",
                 [](BackKeyTest& t) {
                   t.OpenGarage();
                   t.Frames(2);
                 },
                 "RobotSelection", "LevelSelection", 0, 1},
        BackCase{"GaragePurchase",
                 [](BackKeyTest& t) {
                   t.OpenGarage();
                   t.Press("RobotRightArrow");
                   t.Press("RobotBuyButton");
                 },
                 "ConfirmationDialogue", "RobotSelection", 0, 1},
        BackCase{"ConsentPrivacyPolicy",
                 [](BackKeyTest& t) {
                   engine::SceneManager::LoadImmediately("ConsentScene");
                   t.Frames(2);
                   t.Press("ConsentPrivacyButton");
                 },
                 "PrivacyPolicyPage", "ConsentPanel", 0, 0},
        BackCase{"Consent",
                 [](BackKeyTest& t) {
                   engine::SceneManager::LoadImmediately("ConsentScene");
                   t.Frames(2);
                 },
                 "ConsentPanel", "MainMenu", 0, 0}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

}  // namespace
