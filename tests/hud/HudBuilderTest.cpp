/*
 * Builds the HUD with HudBuilder and inspects the resulting object tree, mostly without activating
 * it. The first test follows the life cycle: Build returns a manager on an inactive object, and
 * activation registers it, takes the level number and raises the loading screen. The others look
 * up objects by name and check their sprites, icons, buttons and rates. Because the tree is still
 * inactive there, image searches have to include inactive objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "hud/HudFixture.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStyle.h"

namespace hudtest {
namespace {

using N = game::HudBuilder::Names;

class HudBuilderTest : public HudTest {};

TEST_F(HudBuilderTest, BuildsAnInactiveHudThatWakesWhenActivated) {
  // Capturing starts before Build, so errors logged while building, waking or running the three
  // frames are all counted.
  engine::LogCapture log;
  engine::SceneObject& canvas = engine::Scene::Create("Canvas");
  GpUiManager& hud = game::HudBuilder::Build(canvas);
  EXPECT_NE(canvas.Get<engine::Canvas>(), nullptr);
  EXPECT_FALSE(hud.gameObject().activeSelf());
  EXPECT_EQ(GpUiManager::gpui_instance.get(), nullptr);

  // Set after Build and before activation, so a level number of 7 can only have been read while
  // the HUD woke.
  GameConstants::currentLevel = 7;
  hud.gameObject().SetActive(true);
  EXPECT_EQ(GpUiManager::gpui_instance.get(), &hud);
  EXPECT_EQ(hud.levelNumber, 7);
  EXPECT_TRUE(hud.realLoading->activeSelf());
  Frames(3);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0);
}

// Every picture the HUD and its dialogs name is drawn from the style, none is a plain stand-in.
TEST_F(HudBuilderTest, EveryPictureItNamesExists) {
  GpUiManager& hud = game::HudBuilder::Build(engine::Scene::Create("Canvas"));
  int named = 0;
  for (const engine::Image* image : hud.gameObject().GetAllInChildren<engine::Image>(true)) {
    // An image without a sprite name is a plain shape and has nothing to look up. The count after
    // the loop keeps the test from passing on a HUD that names hardly any pictures.
    if (image->sprite.empty()) continue;
    ++named;
    EXPECT_TRUE(engine::SpriteLibrary::FindSprite(image->sprite).has_value())
        << image->gameObject().name() << " names the unknown sprite " << image->sprite;
  }
  EXPECT_GT(named, 20);
}

// Each gameplay control and bar carries its icon, so it reads without its caption.
TEST_F(HudBuilderTest, ControlsAndBarsCarryTheirIcons) {
  GpUiManager& hud = game::HudBuilder::Build(engine::Scene::Create("Canvas"));
  const std::pair<const char*, const char*> icons[] = {
      {N::kFly, "fly"},       {N::kFire, "fire"},        {N::kWeapon, "gun"},
      {N::kRocket, "rocket"}, {N::kShield, "shield"},    {N::kPickUp, "pickup"},
      {N::kPunch, "punch"},   {N::kPause, "pause"},      {"HealthBar", "health"},
      {"TimerBar", "timer"},  {"StaminaBar", "stamina"}, {"CoinsLine", "coin"}};
  for (const auto& [object, icon] : icons) {
    engine::SceneObject* o = hud.gameObject().FindDescendant(object);
    ASSERT_NE(o, nullptr) << object;
    // The icon may be on any image the search returns, not on one fixed child, so the layout
    // inside a control can change without breaking this.
    bool found = false;
    for (const engine::Image* image : o->GetAllInChildren<engine::Image>(true))
      found = found || image->sprite == engine::UiStyle::Icon(icon);
    EXPECT_TRUE(found) << object << " has no " << icon << " icon";
  }
}

// Every control a script may press, under the HUD, with a Button on it.
TEST_F(HudBuilderTest, NamesEveryButton) {
  GpUiManager& hud = game::HudBuilder::Build(engine::Scene::Create("Canvas"));
  for (const char* name :
       {N::kFly, N::kFire, N::kWeapon, N::kRocket, N::kPickUp, N::kShield, N::kPause,
        N::kObjectiveOk, N::kResume, N::kPauseHome, N::kPauseRestart, N::kNext, N::kLevelEndHome,
        N::kLevelEndRestart, N::kWatchVideo, N::kPunch}) {
    engine::SceneObject* o = hud.gameObject().FindDescendant(name);
    // A missing object ends the test here, as the next line dereferences it. A missing Button is
    // just reported and the loop goes on.
    ASSERT_NE(o, nullptr) << name;
    EXPECT_NE(o->Get<engine::Button>(), nullptr) << name;
  }
}

// The HUD is not activated, so the rates are seen as Build stored them, before a booster could
// halve them. The chosen fractions are exact in binary, which allows plain equality.
TEST_F(HudBuilderTest, GivesTheSceneRates) {
  game::HudBuilder::Settings s;
  s.timeDecreaseAmount = 0.25f;
  s.staminaIncreaseAmount = 0.5f;
  s.staminaDecreaseAmount = 0.125f;
  GpUiManager& hud = game::HudBuilder::Build(engine::Scene::Create("Canvas"), s);
  EXPECT_EQ(hud.timeDecreaseAmount, 0.25f);
  EXPECT_EQ(hud.staminaIncreaseAmount, 0.5f);
  EXPECT_EQ(hud.staminaDecreaseAmount, 0.125f);
  EXPECT_EQ(hud.shield_bar_image->fillAmount(), 1.f) << "a full shield bar";
}

}  // namespace
}  // namespace hudtest
