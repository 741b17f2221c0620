// The pick-up point takes the movement controls away until the person is in the robot's arms.
// Whatever the press finds, the player must be able to walk on afterwards: on every rescue and
// dual level, played through the real game scene.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "hero/HeroCtrl.h"
#include "hero/HeroControllerExtension.h"
#include "hud/GpUiManager.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

using engine::Scene;
using engine::SceneObject;

namespace {

class PickUpControls : public testsupport::GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    keys_ = &engine::Input::UseScripted();
    game::RegisterScenes();
    game::HeroControllerExtension::HasPickedUpPerson.Add([this] { ++pickedUp_; });
  }

  static bool Pressable(const char* name) {
    SceneObject* o = Scene::Find(name);
    auto* b = o ? o->Get<engine::Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
  }

  // Into the level as the robot selection starts it, past the objective, up to the point
  // where a person waits: a dual level's kills come first.
  SceneObject* PlayToThePickUpPoint(int level) {
    StartLevel(level);
    if (!engine().RunUntil([] { return Pressable("ObjectiveOkButton"); }, 40.f)) return nullptr;
    engine::UiInteraction::PressButton("ObjectiveOkButton");
    engine().RunFor(2.5f);  // rescue levels announce their point 2 s in
    if (SceneObject* spot = Scene::Find("PickUpSpot")) return spot;
    for (SceneObject* e : Scene::FindAllWithTag("Enemy"))
      if (auto* d = e->Get<engine::CharacterDamage>())
        d->ApplyDamage(1000.f, glm::vec3(0.f), glm::vec3(0.f), nullptr, true, false, nullptr);
    engine().RunFor(1.f);
    if (SceneObject* spot = Scene::Find("PickUpSpot")) return spot;
    return Scene::Find("PickUpSpot2");
  }

  SceneObject& Robot() { return *Scene::Find("Robot"); }
  game::HeroCtrl& Ctrl() { return *Robot().Get<game::HeroCtrl>(); }

  // Takes off and arrives over the point in flight, as a player flying across the city does.
  void FlyOnto(SceneObject& spot) {
    ASSERT_TRUE(engine::UiInteraction::PressButton("FlyButton"));
    ASSERT_TRUE(engine().RunUntil([this] { return Ctrl().PlayerState(); }, 2.f)) << "no take-off";
    engine().RunFor(0.5f);
    Robot().Get<engine::Rigidbody>()->SetPosition(spot.transform().position() +
                                                  glm::vec3(0.f, 1.f, 0.f));
    ASSERT_TRUE(engine().RunUntil([] { return Pressable("PickUpButton"); }, 2.f))
        << "no pick-up offered at the person";
  }

  // How far a key walks the robot in a second.
  float WalkedWith(engine::Key key) {
    const glm::vec3 from = Robot().transform().position();
    keys_->PressKey(key);
    engine().RunFor(1.f);
    keys_->ReleaseKey(key);
    const glm::vec3 to = Robot().transform().position();
    return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
  }
  // Some points face a wall (level 7's stands against a building): walking back counts too.
  bool CanWalk() { return WalkedWith(engine::Key::W) > 0.5f || WalkedWith(engine::Key::S) > 0.5f; }

  engine::ScriptedInput* keys_ = nullptr;
  int pickedUp_ = 0;
};

TEST_P(PickUpControls, PressedTheMomentItIsOfferedInFlightTheRobotPicksUpAndWalksOn) {
  const int level = GetParam();
  SceneObject* spot = PlayToThePickUpPoint(level);
  ASSERT_TRUE(spot) << "level " << level << " offers no pick-up point";
  FlyOnto(*spot);
  // The press comes before the landing the point asked for has been made.
  ASSERT_TRUE(engine::UiInteraction::PressButton("PickUpButton"));
  EXPECT_TRUE(engine().RunUntil([this] { return pickedUp_ > 0; }, 5.f))
      << "level " << level << ": the press was lost and the person is still lying there";
  engine().RunFor(1.f);  // the clip ends and hands the robot back
  EXPECT_FALSE(game::GpUiManager::instance.Require().inPickingPosition);
  EXPECT_TRUE(CanWalk()) << "level " << level << ": the robot cannot walk after the pick-up";
}

TEST_P(PickUpControls, APickUpTheRobotCannotMakeStillGivesTheControlsBack) {
  const int level = GetParam();
  SceneObject* spot = PlayToThePickUpPoint(level);
  ASSERT_TRUE(spot) << "level " << level << " offers no pick-up point";
  // A robot that lands with its arms already full has no pick-up to play.
  Ctrl().isPersonInHand = true;
  FlyOnto(*spot);
  engine().RunFor(0.5f);
  ASSERT_TRUE(engine::UiInteraction::PressButton("PickUpButton"));
  engine().RunFor(0.5f);
  EXPECT_EQ(pickedUp_, 0);
  EXPECT_FALSE(game::GpUiManager::instance.Require().inPickingPosition);
  EXPECT_TRUE(CanWalk()) << "level " << level << ": the robot cannot walk after a refused pick-up";
}

INSTANTIATE_TEST_SUITE_P(RescueAndDualLevels, PickUpControls,
                         ::testing::Values(2, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16));

}  // namespace
