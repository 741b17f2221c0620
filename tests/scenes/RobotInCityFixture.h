#pragma once
// The robot as the game builds it, in a city of one building built by the game's city builder:
// 10 x 20 x 10, its face towards the robot at z = 15, its roof at y = 20. Input is scripted.
#include <glm/vec3.hpp>

#include "hero/HeroCamera.h"
#include "hero/HeroCtrl.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "scenes/WorldBuilders.h"
#include "support/GameFixture.h"

namespace scenetest {

inline constexpr float kFaceZ = 15.f;
inline constexpr float kRoofY = 20.f;
inline constexpr float kRobotRadius = 0.5f;

class RobotInCity : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    input = &engine::Input::UseScripted();
    game::CityLayout city;
    city.groundSize = {200.f, 200.f};
    city.buildings.push_back(
        {glm::vec3(0.f, kRoofY / 2.f, kFaceZ + 5.f), glm::vec3(10.f, 20.f, 10.f)});
    engine::Scene::BuildScope scope;
    game::BuildCity(city);
    robot = game::BuildRobot();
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
