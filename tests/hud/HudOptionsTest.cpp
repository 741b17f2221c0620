// The player's control options as a level applies them: the left-handed layout and the stick's
// dead zone, switched while the level runs.
#include "hud/HudBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/joystick/Joystick.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/GameOptions.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace {

using N = game::HudBuilder::Names;
using game::GameOptions;

// Goes through the registered scenes, starting at Loading, so the options are tested on a HUD that
// the level itself has set up.
class HudOptionsTest : public testsupport::GameTest {
 protected:
  void StartLevel() {
    // Scripted input, the unlocked level and the level choice are all in place before the Loading
    // scene starts.
    input = &engine::Input::UseScripted();
    game::RegisterScenes();
    engine::PlayerPrefs::SetInt(game::MyPlayerPrefs::LevelsUnlocked, 1);
    game::GameConstants::currentLevel = 1;
    game::GameConstants::PlayLevel = true;
    engine::SceneManager::LoadImmediately("Loading");
    // Waits up to 20 simulated seconds for the objective's OK button; pressing it starts play.
    ASSERT_TRUE(
        engine().RunUntil([] { return engine::Scene::Find(N::kObjectiveOk) != nullptr; }, 20.f));
    ASSERT_TRUE(engine::UiInteraction::PressButton(N::kObjectiveOk));
    Frames(2);
  }
  // Where a control sits across the screen: 0 left edge, 1 right edge.
  static float Across(const char* name) {
    // Divides the control's centre by the canvas width: a centre at 320 on a canvas 1280 wide
    // gives 0.25. A missing control gives -1, which is outside the 0 to 1 range.
    engine::SceneObject* o = engine::Scene::Find(name);
    if (!o) return -1.f;
    const engine::Canvas* canvas = o->GetInParent<engine::Canvas>();
    return engine::Canvas::WorldRectOf(*o).center().x / canvas->size().x;
  }
  engine::ScriptedInput* input = nullptr;
};

TEST_F(HudOptionsTest, LeftHandedLayoutPutsTheStickRightAndTheButtonsLeftAtOnce) {
  StartLevel();
  EXPECT_LT(Across(N::kMovementJoystick), 0.5f);
  EXPECT_GT(Across(N::kFly), 0.5f);
  GameOptions::SetLeftHanded(true);
  Frames(1);
  EXPECT_GT(Across(N::kMovementJoystick), 0.5f);
  EXPECT_LT(Across(N::kFly), 0.5f);
  EXPECT_LT(Across(N::kPause), 0.5f);
  // The stick takes a finger where it is now drawn.
  auto* stick = engine::Scene::Find(N::kMovementJoystick)->Get<engine::Joystick>();
  // Checked in screen units against half the screen width, because touches arrive there, while
  // Across measures in canvas units.
  const glm::vec2 centre = stick->ScreenCenter();
  EXPECT_GT(centre.x, engine::Canvas::ActiveCanvasesTopFirst().front()->screenSize().x * 0.5f);

  GameOptions::SetLeftHanded(false);
  Frames(1);
  EXPECT_LT(Across(N::kMovementJoystick), 0.5f);
}

TEST_F(HudOptionsTest, StickDeadZoneSwallowsSmallPushesAndKeepsFullOnes) {
  GameOptions::SetStickDeadZone(0.3f);
  StartLevel();
  // 0.25 lies inside the 0.3 zone, so the game's axis must read exactly 0.
  input->SetAxis("StickHorizontal", 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0.f);
  input->SetAxis("StickHorizontal", 1.f);
  Frames(2);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1.f);
  // The range past the zone is stretched to 0..1: (0.65 - 0.3) / (1 - 0.3) = 0.5.
  input->SetAxis("StickHorizontal", 0.65f);
  Frames(2);
  EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), 0.5f, 1e-4f) << "rises from 0 past the zone";
}

}  // namespace
