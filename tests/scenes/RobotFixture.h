#pragma once
// The robot as the game builds it, waiting inactive until Start, with scripted input. The city it
// stands in is the deriving fixture's.
#include <glm/vec3.hpp>

#include "hero/HeroCtrl.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "scenes/WorldBuilders.h"
#include "support/GameFixture.h"

namespace scenetest {

class RobotFixture : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    input = &engine::Input::UseScripted();
  }

  // Activates the robot and its camera at `at`, facing `yaw` degrees.
  void Start(glm::vec3 at, float yaw) {
    robot.robot->transform().SetPosition(at);
    robot.robot->transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
    robot.camera->transform().SetPosition(at + glm::vec3(0.f, 2.f, 0.f));
    robot.camera->transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
    robot.robot->SetActive(true);
    robot.camera->SetActive(true);
    Frames(2);
  }

  void TakeOff() {
    robot.ctrl->StartFlying();
    Frames(30);
    ASSERT_TRUE(robot.ctrl->PlayerState());
  }

  glm::vec3 RobotAt() const { return robot.robot->transform().position(); }

  engine::ScriptedInput* input = nullptr;
  game::RobotParts robot;
};

}  // namespace scenetest
