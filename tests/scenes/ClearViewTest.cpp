// The robot stays in sight behind the city's thin things: with the robot just beyond a street
// lamp of the shipped city (lamps have no collider, so the camera is not pulled in front of
// it), the lamp thins out within a few frames and is whole again once the robot steps clear;
// the street under the view and what stands beside the robot stay whole.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "LampSpot.h"
#include "RealCityFixture.h"
#include "hero/HeroClearView.h"
#include "platform/render/Camera.h"
#include "platform/render/SeeThrough.h"

namespace {

using namespace scenetest;

class ClearView : public RealCity {
 protected:
  engine::Camera& View() const { return *robot.camera->Get<engine::Camera>(); }

  // The most of the lamp post's pixels the view drops, along its height.
  float LampDrop(const glm::vec3& foot) const {
    const glm::vec3 eye = robot.camera->transform().position();
    float most = 0.f;
    for (float h = 0.25f; h < 6.f; h += 0.25f)
      most =
          std::max(most, engine::ClearViewDrop(View().clearView, eye, foot + glm::vec3(0, h, 0)));
    return most;
  }
};

TEST_F(ClearView, ALampPostBetweenCameraAndRobotThinsOutAndIsWholeOnceClear) {
  const auto spot = FindLampWithRoom(*city, Solids());
  ASSERT_TRUE(spot) << "no street lamp with open ground beside it in the city";
  const float yaw = glm::degrees(std::atan2(spot->dir.x, spot->dir.z));
  Start(spot->lamp + spot->dir * 3.f + glm::vec3(0.f, 0.2f, 0.f), yaw);
  const glm::vec3 eye = robot.camera->transform().position();
  const glm::vec3 at = RobotAt();
  // The camera stands behind the lamp, the robot beyond it.
  ASSERT_GT(glm::dot(spot->lamp - eye, spot->dir), 0.5f);
  ASSERT_GT(glm::dot(at - spot->lamp, spot->dir), 0.5f);

  Frames(6);
  EXPECT_GT(LampDrop(spot->lamp), 0.7f) << "the lamp post still covers the robot";

  const glm::vec3 eyeNow = robot.camera->transform().position();
  const glm::vec3 side(spot->dir.z, 0.f, -spot->dir.x);
  for (const glm::vec3& p : {
           // the street under the view, halfway and at the robot's feet
           (eyeNow + at) * 0.5f * glm::vec3(1, 0, 1) + glm::vec3(0, 0.12f, 0),
           at - spot->dir * 0.6f + glm::vec3(0, 0.12f, 0),
           // beside and beyond the robot
           at + side * 1.8f + glm::vec3(0, 1.f, 0),
           at + spot->dir * 1.5f + glm::vec3(0, 1.f, 0),
       })
    EXPECT_EQ(engine::ClearViewDrop(View().clearView, eyeNow, p), 0.f)
        << "thinned at " << p.x << ", " << p.y << ", " << p.z;

  // The robot steps aside: the lamp is no longer in the way and is drawn whole.
  robot.robot->transform().SetPosition(at + side * 5.f);
  Frames(10);
  EXPECT_EQ(LampDrop(spot->lamp), 0.f);
}

}  // namespace
