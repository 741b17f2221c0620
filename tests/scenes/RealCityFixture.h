#pragma once
// The robot as the game builds it, in the shipped city as the game builds it from
// content/city.json. Input is scripted; the robot waits inactive until Start.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <optional>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "scenes/CityContent.h"
#include "scenes/Content.h"
#include "RobotFixture.h"
#include "scenes/WorldBuilders.h"

namespace scenetest {

class RealCity : public RobotFixture {
 protected:
  void SetUp() override {
    RobotFixture::SetUp();
    game::ContentError error;
    city = game::ParseCity(game::Content::File("city.json"), "city.json", error);
    ASSERT_TRUE(city) << error.message;
    engine::Scene::BuildScope scope;
    game::BuildCity(*city);
    robot = game::BuildRobot();
  }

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

  std::optional<game::CityLayout> city;
};

}  // namespace scenetest
