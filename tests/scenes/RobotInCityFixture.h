#pragma once
// The robot as the game builds it, in a city of one building built by the game's city builder:
// 10 x 20 x 10, its face towards the robot at z = 15, its roof at y = 20. Input is scripted.
#include <glm/vec3.hpp>

#include "hero/HeroCamera.h"
#include "RobotFixture.h"
#include "scenes/WorldBuilders.h"

namespace scenetest {

inline constexpr float kFaceZ = 15.f;
inline constexpr float kRoofY = 20.f;
inline constexpr float kRobotRadius = 0.5f;

class RobotInCity : public RobotFixture {
 protected:
  void SetUp() override {
    RobotFixture::SetUp();
    game::CityLayout city;
    city.groundSize = {200.f, 200.f};
    city.buildings.push_back(
        {glm::vec3(0.f, kRoofY / 2.f, kFaceZ + 5.f), glm::vec3(10.f, 20.f, 10.f)});
    engine::Scene::BuildScope scope;
    game::BuildCity(city);
    robot = game::BuildRobot();
  }
};

}  // namespace scenetest
