#pragma once
// The robot as the game builds it, in the shipped city as the game builds it from
// content/city.json. Input is scripted; the robot waits inactive until Start.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <optional>

#include "hero/HeroCtrl.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "scenes/CityContent.h"
#include "scenes/Content.h"
#include "scenes/WorldBuilders.h"
#include "support/GameFixture.h"

namespace scenetest {

class RealCity : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    input = &engine::Input::UseScripted();
    game::ContentError error;
    city = game::ParseCity(game::Content::File("city.json"), "city.json", error);
    ASSERT_TRUE(city) << error.message;
    engine::Scene::BuildScope scope;
    game::BuildCity(*city);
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

  // What the robot's capsule collides with, its own layer left out.
  static engine::LayerMask Solids() {
    return engine::Physics::CollidingLayers(engine::Layers::kPlayer) &
           ~engine::Physics::LayerBit(engine::Layers::kPlayer);
  }

  // The first solid of the city, among the children of `group`, that `pick` accepts.
  static engine::SceneObject* FindSolid(const char* group,
                                        bool (*pick)(const engine::SceneObject&,
                                                     const glm::vec3& size)) {
    engine::SceneObject* parent = engine::Scene::Find(group);
    if (!parent) return nullptr;
    for (engine::SceneObject* o : parent->children()) {
      auto* box = o->Get<engine::BoxCollider>();
      if (box && pick(*o, box->size())) return o;
    }
    return nullptr;
  }

  engine::ScriptedInput* input = nullptr;
  std::optional<game::CityLayout> city;
  game::RobotParts robot;
};

}  // namespace scenetest
