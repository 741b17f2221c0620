/*
 * Checks how the player's options travel between GameOptions, the preference store and the
 * canvases on screen. Look sensitivity is put into the store in several good and bad forms and
 * read back through its getter. The other options are written through their setters and then read
 * straight from the store, which pins the key and type each one uses. The last test follows the
 * interface size from its setter to a live canvas, and from the store back to that canvas.
 */
#include <cmath>
#include <limits>

#include "platform/core/Core.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "state/GameOptions.h"
#include "support/GameFixture.h"

namespace {

using engine::PlayerPrefs;
using game::GameOptions;

using GameOptionsTest = testsupport::GameTest;

// One way of filling the store, with the sensitivity expected afterwards. The store member is a
// plain function pointer, so the lambdas given to it cannot capture anything.
struct StoredCase {
  const char* what;
  void (*store)();
  float lookSensitivity;
};

class StoredLookSensitivity : public GameOptionsTest,
                              public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLookSensitivity, ReadsBackOrFallsToTheDefault) {
  // The store step has to run before the getter. The fixture has emptied the preferences, so the
  // "missing" case does nothing and still reads 1.
  GetParam().store();
  EXPECT_FLOAT_EQ(GameOptions::LookSensitivity(), GetParam().lookSensitivity) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredLookSensitivity,
    ::testing::Values(
        StoredCase{"missing", [] {}, 1.f},
        StoredCase{"saved", [] { GameOptions::SetLookSensitivity(2.5f); }, 2.5f},
        StoredCase{"text", [] { PlayerPrefs::SetString("lookSensitivity", "fast"); }, 1.f},
        StoredCase{"an int", [] { PlayerPrefs::SetInt("lookSensitivity", 2); }, 1.f},
        StoredCase{"not a number",
                   [] {
                     // NaN compares false with every number, so a check written as "below minimum
                     // or above maximum" would let it through. The expected result is the default,
                     // as for 40 and -1.
                     PlayerPrefs::SetFloat("lookSensitivity",
                                           std::numeric_limits<float>::quiet_NaN());
                   },
                   1.f},
        StoredCase{"out of range", [] { PlayerPrefs::SetFloat("lookSensitivity", 40.f); }, 1.f},
        StoredCase{"negative", [] { PlayerPrefs::SetFloat("lookSensitivity", -1.f); }, 1.f}));

TEST_F(GameOptionsTest, EachOptionHasItsOwnKeyAndDefault) {
  // The defaults are read first, while the store is still empty.
  EXPECT_FLOAT_EQ(GameOptions::StickDeadZone(), 0.1f);
  EXPECT_FLOAT_EQ(GameOptions::UiScale(), 1.f);
  EXPECT_FALSE(GameOptions::InvertLook());
  EXPECT_FALSE(GameOptions::LeftHanded());
  GameOptions::SetStickDeadZone(0.3f);
  GameOptions::SetUiScale(1.25f);
  GameOptions::SetInvertLook(true);
  GameOptions::SetLeftHanded(true);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("stickDeadZone"), 0.3f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("uiScale"), 1.25f);
  EXPECT_EQ(PlayerPrefs::GetInt("invertLook"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("leftHanded"), 1);
  // The fallback of -1 comes back only when the key is absent, which shows that the four setters
  // above left look sensitivity alone.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("lookSensitivity", -1.f), -1.f) << "untouched";
  // A switch holding anything but 1 is off.
  PlayerPrefs::SetInt("leftHanded", 7);
  EXPECT_FALSE(GameOptions::LeftHanded());
  // The volumes keep their own keys.
  EXPECT_FALSE(PlayerPrefs::HasKey("musicValue"));
}

TEST_F(GameOptionsTest, InterfaceSizeScalesEveryCanvasAtOnceAndSurvivesASceneBuild) {
  // The canvas exists before the size changes, so the 1.5 below must reach an object that is
  // already live.
  engine::Canvas& canvas = engine::Scene::Create("Canvas").Add<engine::Canvas>();
  engine::EventSystem::Get().SetScreenSize({1280.f, 720.f});
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.f);
  GameOptions::SetUiScale(1.5f);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
  engine::Canvas::SetUserScale(1.f);  // a fresh engine would start at 1...
  GameOptions::ApplyUiScale();        // ...and each scene build puts the saved size back
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
}

}  // namespace
