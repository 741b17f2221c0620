// Every screen of the game, built by the real scene builders and reached as a player reaches it,
// fits the window at phone, laptop and desktop sizes and at both ends of the interface size:
// no two controls or labels overlap, nothing leaves the screen or sits under an ad, and every
// label's text fits its box as the text renderer draws it (headless: fonts need no window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/GpUiManager.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/input/Input.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/menus/MenuFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;

struct Size {
  float w, h;
};
constexpr Size kSizes[] = {{640.f, 360.f}, {1280.f, 720.f}, {1920.f, 1080.f}};
constexpr float kUiSizes[] = {1.f, 1.5f};

class ScreenLayout : public testsupport::MenuTest,
                     public ::testing::WithParamInterface<const char*> {
 public:
  void SetUp() override {
    MenuTest::SetUp();
    engine::Input::UseScripted();
    ASSERT_TRUE(text_.Open()) << "the layout check measures labels with the DejaVu fonts";
  }
  void TearDown() override {
    text_.Close();
    MenuTest::TearDown();
  }

  // A full-screen ad is the SDK's own screen: closed, as the player would, before judging.
  static void CloseFullScreenAd() {
    auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(engine::AdServices::Get().sdk().get());
    if (sdk && sdk->visible().overlay.kind != 0) sdk->CloseOverlay();
  }

  // Judges what is on screen now at every window size and interface size.
  void Check(const std::string& screen) {
    engine::LayoutCheck::Options options;
    options.measure = [this](const engine::Text& t, int pixelSize, int wrap) {
      return glm::vec2(text_.Measure(t.text, t.font, pixelSize, t.bold, wrap,
                                     engine::TextRenderer::Align::Center));
    };
    for (const Size& s : kSizes)
      for (float ui : kUiSizes) {
        engine::EventSystem::Get().SetScreenSize({s.w, s.h});
        engine::Canvas::SetUserScale(ui);
        CloseFullScreenAd();
        Frames(2);  // the ads are placed for the new size, text columns lay out again
        for (const std::string& f : engine::LayoutCheck::Run(options))
          ADD_FAILURE() << screen << " at " << s.w << "x" << s.h << ", UI size " << ui << ": "
                        << f;
      }
    engine::Canvas::SetUserScale(1.f);
    engine::EventSystem::Get().SetScreenSize({1280.f, 720.f});
  }

  void Show(const std::string& name, bool active = true) {
    Object(name).SetActive(active);
    Frames(1);
  }
  void Seconds(float s) { engine().RunFor(s); }

  void OpenMainMenu() {
    engine::SceneManager::LoadImmediately("GamePlay");
    Seconds(2.f);  // the banner caches and shows
  }

  // A level's screens: the objective dialog, the controls, the pause dialog, the controls
  // again with the banner the pause left up, and one end dialog.
  void Level(int level, bool win) {
    const std::string n = std::to_string(level);
    StartLevel(level);
    // The tutorial has no objective dialog: its lessons show the controls.
    const char* first = level == 0 ? "PauseButton" : "ObjectiveOkButton";
    ASSERT_TRUE(engine().RunUntil(
        [first] {
          SceneObject* o = Scene::Find(first);
          return o && o->activeInHierarchy();
        },
        45.f));
    Seconds(2.f);  // the rectangle and the banner have loaded
    if (level != 0) {
      Check("objective dialog of level " + n);
      ASSERT_TRUE(Press("ObjectiveOkButton"));
      Seconds(0.5f);
    }
    Check("controls of level " + n);
    // The hint a dry press of FIRE shows, where it shows (under the timer, by the map).
    game::GpUiManager* shown = game::GpUiManager::gpui_instance.get();
    if (SceneObject* hint = shown ? shown->gameObject().FindDescendant("DryFireHint") : nullptr) {
      hint->SetActive(true);
      Check("dry-fire hint of level " + n);
      hint->SetActive(false);
    }
    ASSERT_TRUE(Press("PauseButton"));
    Seconds(0.5f);
    Check("pause dialog of level " + n);
    ASSERT_TRUE(Press("PauseSettingsButton"));
    Check("settings over the pause dialog of level " + n);
    ASSERT_TRUE(Press("SettingsBackButton"));
    ASSERT_TRUE(Press("ResumeButton"));
    Seconds(0.5f);
    Check("controls after a pause, level " + n);
    game::GpUiManager* hud = game::GpUiManager::gpui_instance.get();
    ASSERT_TRUE(hud);
    if (level == 0) {
      hud->TutuorialEnd();
    } else if (win) {
      hud->ShowLevelCompleteDialogue();
    } else {
      game::GameConstants::levelFailCount = 1;  // the second failure offers the video
      hud->ShowLevelFailDialogue();
    }
    Seconds(2.5f);  // the coin reward and the video request
    Check(std::string(level == 0 ? "tutorial end" : win ? "complete" : "failed") +
          " dialog of level " + n);
  }

  void Walk(const std::string& which);

  engine::TextRenderer text_;
};

void ScreenLayout::Walk(const std::string& which) {
  if (which == "Splash") {
    engine::SceneManager::LoadImmediately(game::kStartupScene);
    Frames(2);
    Check("splash");
  } else if (which == "Consent") {
    engine::SceneManager::LoadImmediately("ConsentScene");
    Frames(2);
    Check("consent");
  } else if (which == "Loading") {
    engine::SceneManager::LoadImmediately("Loading");
    Frames(2);
    Check("loading");
  } else if (which == "MainMenuAndDialogs") {
    OpenMainMenu();
    Check("main menu");
    for (const char* dialog : {"SettingsPanel", "RateUsDialogue", "ExitDialogue", "UpdatePanel",
                               "DailyAwardDialogue", "AboutPage", "AboutUsPanel",
                               "PrivacyPolicyPage"}) {
      Show(dialog);
      Check(dialog);
      // The quality button's longest word.
      if (std::string(dialog) == "SettingsPanel") {
        ASSERT_TRUE(Press("GraphicsQualityButton"));
        Check("SettingsPanel with graphics MEDIUM");
      }
      Show(dialog, false);
    }
  } else if (which == "LevelSelectionAndGarage") {
    // From the main menu, so the banner it shows stays up as in the game.
    OpenMainMenu();
    ASSERT_TRUE(Press("PlayButton"));
    Seconds(1.f);
    Check("level selection");
    Show("LoadingAdsPanel");
    Check("loading ads panel");
    Show("LoadingAdsPanel", false);
    ASSERT_TRUE(Press("LevelCard0"));
    Seconds(2.f);  // the rectangle the garage asks for has loaded
    Check("garage");
    for (const char* dialog :
         {"ConfirmationDialogue", "PurchaseSuccessfulDialogue", "NotEnoughCoinsDialogue"}) {
      Show(dialog);
      Check(dialog);
      Show(dialog, false);
    }
  } else if (which == "TutorialLevel") {
    Level(0, true);
  } else if (which == "ShootingLevel") {
    Level(1, true);
  } else if (which == "RescueLevel") {
    Level(2, false);
  } else if (which == "FightingLevel") {
    Level(3, false);
  } else if (which == "DualLevel") {
    Level(8, true);
  } else if (which == "BattleLevel") {
    Level(11, false);
  } else {
    FAIL() << "no walk for " << which;
  }
}

TEST_P(ScreenLayout, FitsEveryWindowAndInterfaceSize) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values("Splash", "Consent", "Loading", "MainMenuAndDialogs",
                                           "LevelSelectionAndGarage", "TutorialLevel",
                                           "ShootingLevel", "RescueLevel", "FightingLevel",
                                           "DualLevel", "BattleLevel"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
