// The streets of the real "GamePlay" scene: traffic and people gather round the level's action,
// drive and walk, thin out as the level's row of the table says, and the city is merged into
// few meshes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "missions/TrafficHandler.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;

class StreetLife : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
  }
  void Play(int level) {
    StartLevel(level);
    ASSERT_TRUE(engine().RunUntil(
        [] {
          SceneObject* traffic = Scene::Find("Traffic");
          return traffic && traffic->activeInHierarchy();
        },
        10.f))
        << "the city never came alive";
  }
};

TEST_F(StreetLife, TrafficGathersRoundTheLevelDrivesAndThinsByTheTable) {
  Play(2);  // the market street: block (0, -1); level 2 takes the first two cars off
  SceneObject* traffic = Scene::Find("Traffic");
  engine().RunFor(0.5f);
  EXPECT_LT(glm::distance(traffic->transform().position(), glm::vec3(0.f, 0.f, -80.f)), 1e-3f);
  auto* handler = traffic->Get<game::TrafficHandler>();
  ASSERT_EQ(handler->trafficCars.size(), 40u);
  ASSERT_EQ(handler->civilians.size(), 60u);
  SceneObject& car = *handler->trafficCars[5];
  SceneObject& person = *handler->civilians[7];
  const glm::vec3 carFrom = car.transform().position(), personFrom = person.transform().position();
  EXPECT_LT(glm::distance(carFrom, glm::vec3(0.f, 0.f, -80.f)), 250.f);

  engine().RunFor(5.f);
  EXPECT_FALSE(handler->trafficCars[0]->activeSelf());
  EXPECT_FALSE(handler->trafficCars[1]->activeSelf());
  for (std::size_t i = 2; i < handler->trafficCars.size(); ++i)
    EXPECT_TRUE(handler->trafficCars[i]->activeSelf()) << i;
  EXPECT_GT(glm::distance(car.transform().position(), carFrom), 20.f);
  EXPECT_GT(glm::distance(person.transform().position(), personFrom), 4.f);
  // Cars keep to the road and people to the sidewalk: never inside a block's buildings.
  for (const SceneObject* o : {&car, &person}) {
    const glm::vec3 p = o->transform().position() - traffic->transform().position();
    const glm::vec2 inBlock =
        glm::abs(glm::vec2(p.x, p.z) - glm::round(glm::vec2(p.x, p.z) / 80.f) * 80.f);
    EXPECT_GT(std::max(inBlock.x, inBlock.y), 28.f) << o->name();
  }
  EXPECT_EQ(car.layer(), engine::Layers::kVehicle);
  EXPECT_EQ(person.layer(), engine::Layers::kPedestrian);
}

TEST_F(StreetLife, TheCityIsMergedNotOneObjectPerBuilding) {
  Play(1);
  SceneObject* buildings = Scene::Find("Buildings");
  SceneObject* meshes = Scene::Find("CityMeshes");
  ASSERT_TRUE(buildings && meshes);
  ASSERT_GT(buildings->childCount(), 100u);
  for (const SceneObject* b : buildings->children())
    EXPECT_FALSE(b->Get<engine::MeshRenderer>()) << b->name() << " draws itself";
  // Merged per material and chunk: fewer meshes than buildings, though the street furniture
  // is cut into chunks small enough to leave the far ones out.
  EXPECT_LT(meshes->childCount(), buildings->childCount());
  // The park's water and the climb objects are where the hero's moves look for them.
  SceneObject* water = Scene::Find("WaterTrigger");
  ASSERT_TRUE(water);
  SceneObject* climb = Scene::Find("climbObject");
  ASSERT_TRUE(climb);
  EXPECT_EQ(climb->layer(), engine::Layers::kClimb);
}

}  // namespace
