// The tutorial level played headless through the real game scene: the flight lesson can be
// flown, landed and flown again, and the flight target shows on the mini-map and the goal arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/trigonometric.hpp>

#include "hero/HeroCtrl.h"
#include "hud/GoalArrow.h"
#include "hud/GpUiManager.h"
#include "hud/MapIcon.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

using engine::Scene;
using engine::SceneObject;
using game::GameConstants;

namespace {

class TutorialLevelTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
    StartLevel(0);
  }

  static bool Pressable(const char* name) {
    SceneObject* o = Scene::Find(name);
    auto* b = o ? o->Get<engine::Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
  }
  static std::string Instruction() {
    SceneObject* o = Scene::Find("TutorialText");
    auto* t = o ? o->Get<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  static SceneObject& Robot() { return *Scene::Find("Robot"); }
  static bool Flying() { return Robot().Get<game::HeroCtrl>()->PlayerState(); }
  void MoveRobotTo(const char* marker) {
    SceneObject* o = Scene::FindIncludingInactive(marker);
    ASSERT_TRUE(o) << marker;
    Robot().transform().SetPosition(o->transform().position() + glm::vec3(0.f, 1.f, 0.f));
  }
};

TEST_F(TutorialLevelTest, FlightLessonFliesAgainAfterStaminaRunsOutAndTheTargetIsOnTheMap) {
  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("PlayerPoint") != nullptr; }, 20.f));
  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("TutorialHeading") != nullptr; }, 10.f));
  MoveRobotTo("PlayerPoint");
  ASSERT_TRUE(engine().RunUntil([] { return Pressable("FlyButton"); }, 15.f))
      << "the touch-pad lesson ends with the fly button";
  ASSERT_TRUE(engine::UiInteraction::PressButton("FlyButton"));
  ASSERT_TRUE(engine().RunUntil(Flying, 3.f)) << "the first press takes off";

  // Fly to the green marker shown on the mini-map: it is there, and the arrow leads to it.
  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("MapData") != nullptr; }, 15.f));
  SceneObject& marker = *Scene::Find("MapData");
  const auto& icons = game::MapIcon::Live();
  const auto icon = std::find_if(icons.begin(), icons.end(), [&](const game::MapIcon* i) {
    return &i->gameObject() == &marker;
  });
  ASSERT_NE(icon, icons.end()) << "the flight target has no mini-map icon";
  EXPECT_EQ((*icon)->kind, game::MapIcon::Kind::Destination);
  const auto* arrow = game::GpUiManager::instance->map->Get<game::GoalArrow>();
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->Goal(), *icon) << "the goal arrow leads elsewhere";

  // Out of stamina on the way: the robot lands, and a press takes off again once it recovers.
  game::GpUiManager::instance->staminaFiller->SetFillAmount(0.001f);
  ASSERT_TRUE(engine().RunUntil([] { return !Flying(); }, 3.f)) << "an empty bar lands the robot";
  engine().RunFor(3.f);
  ASSERT_TRUE(Pressable("FlyButton")) << "the lesson asks for flight but offers no fly button";
  ASSERT_TRUE(engine::UiInteraction::PressButton("FlyButton"));
  EXPECT_TRUE(engine().RunUntil(Flying, 3.f)) << "the robot cannot fly again";
  engine().RunFor(5.f);
  EXPECT_FALSE(GameConstants::levelComplete) << "a press on the way ended the tutorial";

  // At the target the next press ends the tutorial.
  MoveRobotTo("SecondPosition");
  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("MapData") == nullptr; }, 3.f));
  ASSERT_TRUE(Pressable("FlyButton"));
  ASSERT_TRUE(engine::UiInteraction::PressButton("FlyButton"));
  EXPECT_TRUE(engine().RunUntil([] { return GameConstants::levelComplete; }, 6.f));
}

}  // namespace

namespace {

// What the lessons say matches what is on screen: the keys a keyboard player uses are named,
// the walk marker stands clear of the robot in the camera's view, and the pointer to the fly
// button sits beside that button, which is up when the text asks for it.
TEST_F(TutorialLevelTest, HintsNameTheKeysAndPointAtWhatIsShown) {
  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("TutorialHeading") != nullptr; }, 30.f));
  EXPECT_NE(Instruction().find("WASD"), std::string::npos) << Instruction();

  // Seen from above, the marker is off the line from the camera through the robot, so the
  // robot (whose body covers some 5 degrees either side of that line) cannot hide it.
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  auto flat = [](glm::vec3 v) { return glm::normalize(glm::vec2(v.x, v.z)); };
  const glm::vec3 eye = camera->transform().position();
  const glm::vec2 toRobot = flat(Robot().transform().position() - eye);
  const glm::vec2 toMarker = flat(Scene::Find("PlayerPoint")->transform().position() - eye);
  EXPECT_GT(glm::degrees(std::acos(std::clamp(glm::dot(toRobot, toMarker), -1.f, 1.f))), 8.f)
      << "the walk marker stands behind the robot";

  MoveRobotTo("PlayerPoint");
  ASSERT_TRUE(engine().RunUntil([] { return Pressable("FlyButton"); }, 15.f));
  EXPECT_NE(Instruction().find("FLY"), std::string::npos) << Instruction();
  EXPECT_NE(Instruction().find("F key"), std::string::npos) << Instruction();
  ASSERT_TRUE(engine::UiInteraction::PressButton("FlyButton"));
  engine().Step();
  SceneObject* pointer = Scene::Find("PointerToFly");
  ASSERT_TRUE(pointer) << "no pointer to the fly button after the first press";
  EXPECT_EQ(pointer->parent(), Scene::Find("FlyButton")) << "the pointer stands apart from FLY";
  EXPECT_NE(pointer->Get<engine::Text>()->text.find("(F)"), std::string::npos);
  EXPECT_TRUE(Pressable("FlyButton")) << "the pointer points at a hidden button";
  engine().RunFor(6.5f);
  EXPECT_NE(Instruction().find("WASD"), std::string::npos) << Instruction();
}

}  // namespace
