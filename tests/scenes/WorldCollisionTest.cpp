// The robot in the city as the game builds both: buildings stop it, roofs carry it and the
// camera line stops at their walls.
#include "RobotInCityFixture.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"

namespace {

using engine::Layers;
using namespace scenetest;

using WorldCollision = RobotInCity;

TEST_F(WorldCollision, LayerTableKeepsTheRobotSolidAgainstTheCityAndBlastVolumesForRockets) {
  struct Case {
    int a, b;
    bool collide;
  };
  for (const Case& c :
       {Case{Layers::kPlayer, Layers::kBuilding, true},
        Case{Layers::kPlayer, Layers::kGround, true}, Case{Layers::kPlayer, Layers::kEnemy, true},
        Case{Layers::kPlayer, Layers::kVehicle, true}, Case{Layers::kPlayer, Layers::kClimb, false},
        Case{Layers::kBlastVolume, Layers::kRocket, true},
        Case{Layers::kBlastVolume, Layers::kPlayer, false},
        Case{Layers::kRocket, Layers::kPlayer, false}}) {
    EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(c.a, c.b), c.collide)
        << Layers::LayerToName(c.a) << " / " << Layers::LayerToName(c.b);
  }
  EXPECT_EQ(Layers::NameToLayer("Building"), Layers::kBuilding);
  EXPECT_EQ(Layers::NameToLayer("no such layer"), -1);
  // Nothing the builders make for the robot to touch sits on the layer it ignores.
  EXPECT_EQ(engine::Scene::Find("Building0")->layer(), Layers::kBuilding);
  EXPECT_EQ(engine::Scene::Find("Ground")->layer(), Layers::kGround);
  EXPECT_EQ(robot.robot->layer(), Layers::kPlayer);
}

TEST_F(WorldCollision, FlyingIntoAWallStopsAtItsFace) {
  Start(glm::vec3(0.f, 4.f, 5.f), 0.f);
  TakeOff();
  input->SetAxis("Vertical", 1.f);
  engine().RunFor(4.f);
  const glm::vec3 at = RobotAt();
  EXPECT_GT(at.z, kFaceZ - kRobotRadius - 1.f) << "the robot never reached the wall";
  EXPECT_LE(at.z, kFaceZ - kRobotRadius + 0.05f) << "the robot went into the building";
}

TEST_F(WorldCollision, ADropOntoARoofStandsOnIt) {
  Start(glm::vec3(0.f, kRoofY + 8.f, kFaceZ + 5.f), 0.f);
  engine().RunFor(3.f);
  EXPECT_NEAR(RobotAt().y, kRoofY, 0.1f);
  EXPECT_TRUE(robot.ctrl->Grounded());
}

TEST_F(WorldCollision, TheCameraLineStopsAtTheWall) {
  // Back to the wall: the follow camera would sit five units behind, inside the building.
  Start(glm::vec3(0.f, 0.f, kFaceZ - 2.f), 180.f);
  engine().RunFor(1.f);
  const glm::vec3 cam = robot.camera->transform().position();
  EXPECT_LT(cam.z, kFaceZ);
  EXPECT_GT(cam.z, RobotAt().z);
}

}  // namespace
