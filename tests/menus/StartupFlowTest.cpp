/*
 * Plays the game's start from the splash to the menu scene and records the name of each scene as
 * it loads. The fixture loads the splash itself, so a test that needs another stored consent value
 * sets it, clears the list and loads the splash again. About four seconds later the stored value
 * decides the way: 1 goes straight to the game, anything else to the consent scene. Accepting or
 * declining there leads on to the game, and only accepting changes the stored value.
 */
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/RecordingWebOpener.h"
#include "platform/net/WebPage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Content.h"
#include "scenes/Scenes.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace {

class StartupFlowTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game::RegisterScenes();
    // Set before the first load, so that the list begins with the splash itself.
    engine::SceneManager::SetLoadObserver([this](const std::string& s) { scenes.push_back(s); });
    engine::SceneManager::LoadImmediately(game::kStartupScene);
  }
  std::vector<std::string> scenes;
};

TEST_F(StartupFlowTest, FirstStartGoesThroughConsentAndLoading) {
  engine().RunFor(3.9f);
  EXPECT_EQ(scenes, std::vector<std::string>{"Startup"});
  // 3.9 + 0.2 = 4.1 seconds: the two checks stand on either side of the four-second wait.
  engine().RunFor(0.2f);
  EXPECT_EQ(scenes.back(), "ConsentScene");
  ASSERT_TRUE(engine::UiInteraction::PressButton("ConsentAcceptButton"));
  engine().RunFor(0.5f);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Startup", "ConsentScene", "Loading", "GamePlay"}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::MyPlayerPrefs::ConsentDialouge), 1);
  // One ad manager survived every load.
  EXPECT_EQ(engine::Scene::FindObjectsOfType<game::AdManager>().size(), 1u);
}

TEST_F(StartupFlowTest, DeclineIsNotRememberedAndOnlyOneCountsAsAccepted) {
  // 0 is what an unanswered consent reads as; 2 shows that the test is for exactly 1 and not for
  // any non-zero value.
  for (int value : {0, 2}) {
    engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::ConsentDialouge, value);
    scenes.clear();
    engine::SceneManager::LoadImmediately(game::kStartupScene);
    engine().RunFor(4.1f);
    EXPECT_EQ(scenes.back(), "ConsentScene") << value;
    ASSERT_TRUE(engine::UiInteraction::PressButton("ConsentDeclineButton"));
    engine().RunFor(0.5f);
    // Declining writes nothing: a stored 2 is still 2, so the question comes again at the next
    // start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::MyPlayerPrefs::ConsentDialouge), value);
    EXPECT_EQ(scenes.back(), "GamePlay");
  }
}

TEST_F(StartupFlowTest, AcceptedConsentGoesStraightToTheGame) {
  engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::ConsentDialouge, 1);
  scenes.clear();
  engine::SceneManager::LoadImmediately(game::kStartupScene);
  engine().RunFor(4.1f);
  // The list is exact: with consent given, neither the consent scene nor the loading scene comes
  // in between.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Startup", "GamePlay"}));
}

TEST_F(StartupFlowTest, PrivacyPolicyIsReadInTheGameAndItsAddressOpensTheConfiguredPage) {
  // The recorder belongs to WebPage from here on; the reference is good until the opener is reset
  // at the end of the test.
  auto& recorder = static_cast<engine::RecordingWebOpener&>(
      engine::WebPage::SetOpener(std::make_unique<engine::RecordingWebOpener>()));
  engine().RunFor(4.1f);
  ASSERT_TRUE(engine::UiInteraction::PressButton("ConsentPrivacyButton"));
  engine::SceneObject* page = engine::Scene::Find("PrivacyPolicyPage");
  ASSERT_TRUE(page && page->activeInHierarchy());
  EXPECT_TRUE(recorder.opened.empty()) << "read here, not in the browser";
  // Only this second button, on the page itself, goes out to the web.
  ASSERT_TRUE(engine::UiInteraction::PressButton("PrivacyPolicyPageOpenButton"));
  ASSERT_EQ(recorder.opened.size(), 1u);
  EXPECT_EQ(recorder.opened[0], game::Content::SettingText("consentPrivacyPolicyUrl"));
  engine::WebPage::SetOpener(nullptr);
}

struct ConsentKeyCase {
  engine::Key key;
  int stored;
};

class ConsentKeys : public StartupFlowTest, public ::testing::WithParamInterface<ConsentKeyCase> {};

TEST_P(ConsentKeys, ReturnAcceptsAndEscapeDeclines) {
  auto& keys = engine::Input::UseScripted();
  engine().RunFor(4.1f);
  ASSERT_EQ(scenes.back(), "ConsentScene");
  engine().RunFor(0.2f);
  keys.TapKey(GetParam().key);
  engine().RunFor(0.5f);
  EXPECT_EQ(scenes.back(), "GamePlay");
  // Return stores 1. Escape must leave the value unset, which reads as 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::MyPlayerPrefs::ConsentDialouge), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsentKeys,
                         ::testing::Values(ConsentKeyCase{engine::Key::Return, 1},
                                           ConsentKeyCase{engine::Key::Escape, 0}));

TEST_F(StartupFlowTest, SplashShowsItsProgressFillingOverTheWait) {
  auto* fill = engine::Scene::Find("ProgressFill");
  ASSERT_TRUE(fill);
  engine().RunFor(2.f);
  // Two of the four seconds are gone, so the bar is half full; 0.05 of the bar is 0.2 seconds.
  EXPECT_NEAR(fill->Get<engine::Image>()->fillAmount(), 0.5f, 0.05f);
  EXPECT_TRUE(engine::Scene::Find("Title"));
}

}  // namespace
