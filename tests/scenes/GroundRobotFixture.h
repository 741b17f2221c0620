#pragma once
// A robot standing at the origin of a bare 200 u city ground, its camera behind it: the stage
// for tests of how weapons and blasts look, with no level around them.
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "scenes/WorldBuilders.h"
#include "support/GameFixture.h"

namespace testsupport {

class GroundRobotFixture : public GameTest {
 protected:
  // Call inside the test's build scope, before building what stands round the robot.
  void BuildGroundAndRobot() {
    engine::Input::UseScripted();
    game::CityLayout city;
    city.groundSize = {200.f, 200.f};
    game::BuildCity(city);
    robot = game::BuildRobot();
    robot.robot->transform().SetPosition(glm::vec3(0.f, 0.05f, 0.f));
    robot.camera->transform().SetPosition(glm::vec3(0.f, 3.f, -6.f));
  }
  void ShowRobot() {
    robot.robot->SetActive(true);
    robot.camera->SetActive(true);
  }

  static int CountNamed(const std::string& name) {
    int n = 0;
    for (const engine::SceneObject* o : engine::World::Get().objects()) n += o->name() == name;
    return n;
  }

  game::RobotParts robot;
};

}  // namespace testsupport
