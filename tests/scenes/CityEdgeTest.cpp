// The edge of the shipped city in the real "GamePlay" scene: walking or flying out to it, the
// robot is told to turn back and kept in, a robot let go in flight drifts home, and one that
// ends up below the ground stands again where it last stood safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hero/EdgeGuard.h"
#include "hero/HeroCtrl.h"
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

namespace {

using engine::Scene;
using engine::SceneObject;

constexpr float kTurnBack = 374.f;  // content/city.json's edge
constexpr float kWall = 396.f;
constexpr float kRadius = 0.5f;

class CityEdge : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    input = &engine::Input::UseScripted();
    game::RegisterScenes();
  }
  void Play(int level) {
    StartLevel(level);
    ASSERT_TRUE(engine().RunUntil(
        [] {
          SceneObject* o = Scene::Find("ObjectiveOkButton");
          auto* b = o ? o->Get<engine::Button>() : nullptr;
          return b && b->interactable && b->isActiveAndEnabled();
        },
        30.f))
        << "no objective dialog";
    ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
    engine().Step();
    robot = Scene::Find("Robot");
    ASSERT_TRUE(robot && robot->activeInHierarchy());
    auto* guard = robot->Get<game::EdgeGuard>();
    ASSERT_TRUE(guard) << "nothing keeps the robot in the city";
    cue = guard->cue.get();
    ASSERT_TRUE(cue) << "the HUD has no turn-back cue";
    EXPECT_EQ(cue->name(), "TurnBack");
  }
  void PutRobot(glm::vec3 at, float yaw) {
    auto* body = robot->Get<engine::Rigidbody>();
    body->SetPosition(at);
    body->SetVelocity(glm::vec3(0.f));
    robot->transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
    Frames(2);
  }
  // Runs `seconds` and returns the furthest east the robot got; counts frames with the cue up.
  float RunEast(float seconds, int& cueFrames) {
    float furthest = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      Frames(1);
      const glm::vec3 p = robot->transform().position();
      furthest = std::max(furthest, p.x);
      lowest = std::min(lowest, p.y);
      cueFrames += cue->activeInHierarchy();
    }
    return furthest;
  }

  engine::ScriptedInput* input = nullptr;
  SceneObject* robot = nullptr;
  SceneObject* cue = nullptr;
  float lowest = 1e9f;
};

TEST_F(CityEdge, WalkingAndFlyingOutAreTurnedBackAndAFallLandsOnSafeGround) {
  Play(1);
  if (HasFatalFailure()) return;
  auto* ctrl = robot->Get<game::HeroCtrl>();
  ASSERT_TRUE(ctrl);
  // On the ring road at the east end of the streets, facing out to sea.
  PutRobot(glm::vec3(362.f, 0.1f, 0.f), 90.f);
  EXPECT_FALSE(cue->activeInHierarchy());
  input->SetAxis("Vertical", 1.f);
  int walkCue = 0;
  const float walked = RunEast(16.f, walkCue);
  EXPECT_GT(walked, kWall - kRadius - 1.f) << "never walked out to the edge";
  EXPECT_LE(walked, kWall - kRadius + 0.05f) << "walked through the edge";
  EXPECT_GT(walkCue, 0) << "no turn-back cue at the edge";
  EXPECT_TRUE(ctrl->Grounded());

  ctrl->StartFlying();
  Frames(30);
  ASSERT_TRUE(ctrl->PlayerState());
  int flyCue = 0;
  const float flown = RunEast(8.f, flyCue);
  EXPECT_LE(flown, kWall - kRadius + 0.05f) << "flew through the edge";
  EXPECT_GT(flyCue, 0);
  EXPECT_GT(lowest, -0.2f) << "went below the ground";

  // Let go over the edge: it drifts back in and the cue goes.
  input->SetAxis("Vertical", 0.f);
  engine().RunFor(6.f);
  EXPECT_LT(robot->transform().position().x, kTurnBack);
  EXPECT_FALSE(cue->activeInHierarchy());

  // Whatever puts it below the ground, it stands again where it last stood safely.
  ctrl->StopFlying();
  engine().RunFor(3.f);
  ASSERT_TRUE(ctrl->Grounded());
  const glm::vec3 stood = robot->transform().position();
  PutRobot(glm::vec3(150.f, -30.f, 20.f), 0.f);
  engine().RunFor(1.f);
  const glm::vec3 back = robot->transform().position();
  EXPECT_GT(back.y, -0.2f);
  EXPECT_LT(glm::distance(glm::vec2(back.x, back.z), glm::vec2(stood.x, stood.z)), 1.f);
}

}  // namespace
