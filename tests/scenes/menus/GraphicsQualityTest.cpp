// The picture quality as the player sets it: the settings panel's GRAPHICS row, built by the real
// main menu, changes the renderer's options and the store at once; what the store holds under
// the key reads back, and anything else reads as the default.
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuFixture.h"
#include "state/GraphicsQuality.h"

namespace {

using engine::PlayerPrefs;
using engine::Quality;
using game::GraphicsQuality;

class GraphicsRow : public testsupport::MenuTest {
 protected:
  // Looks the label up afresh and gives null if any step is missing. A pointer from an earlier
  // call does not outlast a reload of the menu.
  static engine::Text* QualityLabel() {
    engine::SceneObject* button = engine::Scene::Find("GraphicsQualityButton");
    engine::SceneObject* label = button ? button->FindDescendant("Label") : nullptr;
    return label ? label->Get<engine::Text>() : nullptr;
  }
};

TEST_F(GraphicsRow, EachPressStepsTheRendererAndTheStoreDownAndRoundAgain) {
  engine::SceneManager::LoadImmediately("GamePlay");
  Frames(2);
  ASSERT_TRUE(Press("SettingsButton"));
  engine::Text* shown = QualityLabel();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, "HIGH");  // nothing stored: the default
  // A reference to the renderer's own settings, so each press below shows through it without
  // fetching them again.
  const engine::RenderSettings& settings =
      engine::Engine::Get().System<engine::Renderer>().settings;

  ASSERT_TRUE(Press("GraphicsQualityButton"));
  EXPECT_EQ(shown->text, "MEDIUM");
  EXPECT_EQ(PlayerPrefs::GetString(GraphicsQuality::kKey), "medium");
  // MEDIUM gives up resolution and samples first; shadows go only at LOW, which is what the
  // stored-value cases rely on.
  EXPECT_FLOAT_EQ(settings.renderScale, 0.75f);
  EXPECT_EQ(settings.msaaSamples, 2);

  ASSERT_TRUE(Press("GraphicsQualityButton"));
  EXPECT_EQ(shown->text, "LOW");
  EXPECT_EQ(PlayerPrefs::GetString(GraphicsQuality::kKey), "low");
  EXPECT_FALSE(settings.shadows);
  EXPECT_EQ(settings.msaaSamples, 1);
  EXPECT_FLOAT_EQ(settings.renderScale, 0.5f);
  EXPECT_LT(settings.detailScale, 1.f);

  ASSERT_TRUE(Press("GraphicsQualityButton"));
  EXPECT_EQ(shown->text, "HIGH");
  // Coming round to HIGH must undo what LOW switched off, not just change the label.
  EXPECT_TRUE(settings.shadows);
  EXPECT_FLOAT_EQ(settings.renderScale, 1.f);

  // The panel opened again (BACK reloads the menu) shows what is stored.
  ASSERT_TRUE(Press("SettingsBackButton"));
  // The last press stored HIGH, so a LOW on the reopened panel can come only from reading the
  // store again.
  PlayerPrefs::SetString(GraphicsQuality::kKey, "low");
  // The back button reloads the menu over some frames; SettingsButton being found shows that it is
  // up again.
  engine().RunUntil([] { return engine::Scene::Find("SettingsButton") != nullptr; }, 5.f);
  ASSERT_TRUE(Press("SettingsButton"));
  // The assignment inside the check is intended: the old label belonged to the scene that was
  // replaced.
  ASSERT_TRUE(shown = QualityLabel());
  EXPECT_EQ(shown->text, "LOW");
}

// `store` is a plain function pointer, so the lambdas in the table cannot capture anything.
struct StoredCase {
  const char* what;
  void (*store)();
  Quality read;
};

class StoredQuality : public testsupport::GameTest,
                      public ::testing::WithParamInterface<StoredCase> {};

// Saved turns the stored text into a level, ApplySaved passes it to the renderer. Shadows tell
// only LOW from the rest, so the exact level is checked on Saved.
TEST_P(StoredQuality, ReadsBackOrAsTheDefault) {
  GetParam().store();
  EXPECT_EQ(GraphicsQuality::Saved(), GetParam().read) << GetParam().what;
  GraphicsQuality::ApplySaved();
  const engine::RenderSettings& settings =
      engine::Engine::Get().System<engine::Renderer>().settings;
  EXPECT_EQ(settings.shadows, GetParam().read != Quality::kLow) << GetParam().what;
}

// The match is exact and case-sensitive: "LOW" reads as HIGH. A value of another type under the
// key also falls back to the default.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredQuality,
    ::testing::Values(
        StoredCase{"missing", [] {}, Quality::kHigh},
        StoredCase{"low", [] { PlayerPrefs::SetString("graphicsQuality", "low"); }, Quality::kLow},
        StoredCase{"medium", [] { PlayerPrefs::SetString("graphicsQuality", "medium"); },
                   Quality::kMedium},
        StoredCase{"another word", [] { PlayerPrefs::SetString("graphicsQuality", "ultra"); },
                   Quality::kHigh},
        StoredCase{"upper case", [] { PlayerPrefs::SetString("graphicsQuality", "LOW"); },
                   Quality::kHigh},
        StoredCase{"empty", [] { PlayerPrefs::SetString("graphicsQuality", ""); }, Quality::kHigh},
        StoredCase{"an int", [] { PlayerPrefs::SetInt("graphicsQuality", 0); }, Quality::kHigh},
        StoredCase{"a float", [] { PlayerPrefs::SetFloat("graphicsQuality", 1.f); },
                   Quality::kHigh}));

using FirstStart = testsupport::GameTest;

TEST_F(FirstStart, FirstFramesOfTheCityPickAndStoreALevel) {
  GraphicsQuality::WatchFrames();
  // Both loops pass the same frame value and differ only in drewScene, so the first shows that
  // frames without the city are left out, however many there are.
  for (int i = 0; i < 100; ++i) GraphicsQuality::FrameShown(90.0, /*drewScene=*/false);
  EXPECT_FALSE(GraphicsQuality::Stored());  // a menu without the city says nothing
  for (int i = 0; i < 100; ++i) GraphicsQuality::FrameShown(90.0, /*drewScene=*/true);
  // The chosen level is stored and also applied: the renderer's shadows are off with no call to
  // ApplySaved.
  EXPECT_EQ(PlayerPrefs::GetString(GraphicsQuality::kKey), "low");
  EXPECT_FALSE(engine::Engine::Get().System<engine::Renderer>().settings.shadows);
  // The watch is static state, so it is ended here rather than left running past this test.
  GraphicsQuality::StopWatching();
}

}  // namespace
