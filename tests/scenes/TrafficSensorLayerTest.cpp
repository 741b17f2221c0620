// The volume in front of each car of the real "GamePlay" scene hears what can hold the car (the
// robot and enemies, whatever layer the builders put them on) and never the streets, walls, cars
// and walkers round it, which would cost a contact at every step of every car and change nothing.
#include <gtest/gtest.h>

#include <set>

#include "missions/TrafficController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

namespace {

using engine::Layers;
using engine::Physics;
using engine::Scene;
using engine::SceneObject;

class TrafficSensorLayer : public testsupport::GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
  }
};

TEST_P(TrafficSensorLayer, SensorsMeetWhatHoldsACarAndNotTheStreetsOrWalls) {
  StartLevel(GetParam());
  ASSERT_TRUE(engine().RunUntil(
      [] {
        SceneObject* traffic = Scene::Find("Traffic");
        return traffic && traffic->activeInHierarchy();
      },
      10.f));
  engine().RunFor(1.f);

  std::set<int> sensorLayers;
  for (const auto* c : Scene::FindObjectsOfType<game::TrafficController>(true))
    sensorLayers.insert(c->gameObject().layer());
  ASSERT_FALSE(sensorLayers.empty());
  EXPECT_EQ(sensorLayers, std::set<int>{Layers::kTrafficSensor});

  int holders = 0;
  for (const auto* c : Scene::FindObjectsOfType<engine::Collider>(true)) {
    const SceneObject& o = c->gameObject();
    if (o.CompareTag("Player") || o.CompareTag("Enemy")) {
      ++holders;
      EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kTrafficSensor, o.layer()))
          << o.name() << " on layer " << o.layer() << " would never hold a car";
    }
    // Streets, walls, cars and walkers carry nothing a sensor could hold a car for.
    if (o.layer() == Layers::kGround || o.layer() == Layers::kBuilding ||
        o.layer() == Layers::kVehicle || o.layer() == Layers::kPedestrian) {
      EXPECT_FALSE(o.CompareTag("Player") || o.CompareTag("Enemy")) << o.name();
    }
  }
  EXPECT_GT(holders, 0);
  for (int solid : {Layers::kGround, Layers::kBuilding, Layers::kVehicle, Layers::kPedestrian})
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kTrafficSensor, solid))
        << Layers::LayerToName(solid);
}

// Cars and walkers never meet each other, the streets or the walls: nothing there moves by a
// contact, so the city's cars and walkers must stay kinematic (or stand still) all level long.
TEST_P(TrafficSensorLayer, CarsAndWalkersNeverMoveByContacts) {
  StartLevel(GetParam());
  engine().RunFor(12.f);
  int seen = 0;
  for (const auto* c : Scene::FindObjectsOfType<engine::Collider>(true)) {
    const int layer = c->gameObject().layer();
    if (layer != Layers::kVehicle && layer != Layers::kPedestrian) continue;
    ++seen;
    const engine::Rigidbody* body = c->attachedRigidbody();
    EXPECT_TRUE(!body || body->isKinematic()) << c->gameObject().name();
  }
  EXPECT_GT(seen, 40);
  for (int a : {Layers::kVehicle, Layers::kPedestrian})
    for (int b : {Layers::kGround, Layers::kBuilding, Layers::kVehicle, Layers::kPedestrian})
      EXPECT_TRUE(Physics::GetIgnoreLayerCollision(a, b))
          << Layers::LayerToName(a) << " / " << Layers::LayerToName(b);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kVehicle, Layers::kPlayer));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kPedestrian, Layers::kEnemy));
}

// A street-crime level (enemies with capsules) and a gang battle (fighters on their own layer).
INSTANTIATE_TEST_SUITE_P(Levels, TrafficSensorLayer, ::testing::Values(3, 8));

}  // namespace
