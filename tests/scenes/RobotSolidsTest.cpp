// The robot runs, sprints and flies head-on into every kind of solid the shipped city has, from
// facades to poles a little wider than its arm: it stops at each, never inside it, never
// through it, and its camera never ends up inside anything either.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "RealCityFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::SceneObject;
using namespace scenetest;

constexpr float kRadius = 0.5f;      // the robot's capsule
constexpr float kTolerance = 0.05f;  // resting contacts may touch this deep
constexpr float kRunUp = 6.f;        // from the target's face to the robot's centre

enum class Gait { Walk, Sprint, Fly };

struct Target {
  const char* what;
  const char* group;
  bool (*pick)(const SceneObject&, const glm::vec3& size);
};

const Target kTargets[] = {
    {"facade", "Buildings",
     [](const SceneObject&, const glm::vec3& s) {
       return s.y >= 12.f && s.x >= 10.f && s.z >= 10.f;
     }},
    {"thin wall", "Buildings",
     [](const SceneObject&, const glm::vec3& s) {
       return s.y >= 6.f && std::min(s.x, s.z) <= 1.2f && std::max(s.x, s.z) >= 10.f;
     }},
    {"pole", "Props",
     [](const SceneObject&, const glm::vec3& s) {
       return s.x <= 0.8f && s.z <= 0.8f && s.y >= 4.f;
     }},
    {"column", "Props",
     [](const SceneObject&, const glm::vec3& s) {
       return s.x >= 1.4f && s.x <= 2.f && s.y >= 9.f;
     }},
    {"petrol pump", "Props",
     [](const SceneObject& o, const glm::vec3&) { return o.name() == "Pump1"; }},
    {"ATM", "Props", [](const SceneObject& o, const glm::vec3&) { return o.name() == "ATM"; }},
    {"parked car", "Props",
     [](const SceneObject& o, const glm::vec3&) {
       return o.layer() == engine::Layers::kVehicle;
     }},
};

const char* GaitName(Gait g) {
  return g == Gait::Walk ? "Walk" : g == Gait::Sprint ? "Sprint" : "Fly";
}

class RunUp : public RealCity {
 protected:
  // A side of the target with a clear run-up: the robot's capsule, swept from the start
  // towards the target, meets the target first. `axis` is 0 (x) or 2 (z), `side` +1 or -1.
  bool ClearRunUp(SceneObject& target, int& axis, float& side, glm::vec3& start) {
    const engine::Bounds b = target.Get<engine::BoxCollider>()->bounds();
    const glm::vec3 c = (b.min + b.max) * 0.5f, half = (b.max - b.min) * 0.5f;
    for (int a : {2, 0})
      for (float s : {-1.f, 1.f}) {
        glm::vec3 p = c;
        p[a] += s * (half[a] + kRunUp);
        p.y = 0.05f;
        glm::vec3 toward(0.f);
        toward[a] = -s;
        const glm::vec3 low = p + glm::vec3(0.f, kRadius + 0.1f, 0.f);
        const glm::vec3 high = p + glm::vec3(0.f, 2.f - kRadius, 0.f);
        if (!engine::Physics::OverlapSphere(p + glm::vec3(0.f, 1.f, 0.f), 1.2f,
                                            Solids() & ~engine::Physics::LayerBit(
                                                            engine::Layers::kGround))
                 .empty())
          continue;
        const auto hit = engine::Physics::CapsuleCast(low, high, kRadius, toward, kRunUp + 1.f,
                                                      Solids());
        if (!hit || hit->object != &target) continue;
        axis = a;
        side = s;
        start = p;
        return true;
      }
    return false;
  }
};

class RobotIntoSolids : public RunUp,
                        public ::testing::WithParamInterface<std::tuple<int, Gait>> {};

TEST_P(RobotIntoSolids, StopsAtTheSurfaceNeverInsideOrThrough) {
  const auto [index, gait] = GetParam();
  const Target& t = kTargets[index];
  SceneObject* target = FindSolid(t.group, t.pick);
  ASSERT_TRUE(target) << "the city has no " << t.what;
  int axis = 2;
  float side = 1.f;
  glm::vec3 start;
  ASSERT_TRUE(ClearRunUp(*target, axis, side, start)) << "no clear run-up to the " << t.what;
  const engine::Bounds b = target->Get<engine::BoxCollider>()->bounds();
  const float face = side > 0.f ? b.max[axis] : b.min[axis];
  glm::vec3 toward(0.f);
  toward[axis] = -side;
  Start(start, glm::degrees(std::atan2(toward.x, toward.z)));

  if (gait == Gait::Fly) {
    TakeOff();
    // Back down to the run-up, low enough to meet a pump or a car, high enough that the
    // ground does not throw the robot up again.
    auto* body = robot.robot->Get<engine::Rigidbody>();
    body->SetPosition(start + glm::vec3(0.f, 0.55f, 0.f));
    body->SetVelocity(glm::vec3(0.f));
  }
  if (gait == Gait::Sprint) input->TapKey(engine::Key::LeftShift);
  input->SetAxis("Vertical", 1.f);

  auto* capsule = robot.robot->Get<engine::CapsuleCollider>();
  float deepest = 0.f, nearest = 1e9f, lowest = 1e9f;
  int cameraInside = 0;
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    deepest = std::max(deepest, engine::Physics::Penetration(*capsule, Solids()));
    // Along the run: how far the robot's centre is from the face, outside positive.
    const float out = side * (RobotAt()[axis] - face);
    nearest = std::min(nearest, out);
    lowest = std::min(lowest, RobotAt().y);
    const glm::vec3 cam = robot.camera->transform().position();
    if (!engine::Physics::OverlapSphere(cam, 0.02f, Solids()).empty()) ++cameraInside;
  }
  const std::string run = std::string(t.what) + " at " + GaitName(gait);
  EXPECT_LE(nearest, kRadius + 0.3f) << run << ": never reached it";
  EXPECT_GE(nearest, kRadius - kTolerance) << run << ": the centre came this close to the face";
  EXPECT_LE(deepest, kTolerance) << run << ": the capsule sank this deep into a solid";
  EXPECT_GT(lowest, -0.2f) << run << ": sank into the ground";
  EXPECT_EQ(cameraInside, 0) << run << ": frames with the camera inside a solid";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfSolid, RobotIntoSolids,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kTargets))),
                       ::testing::Values(Gait::Walk, Gait::Sprint, Gait::Fly)),
    [](const auto& info) {
      std::string name = kTargets[std::get<0>(info.param)].what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name + "_" + GaitName(std::get<1>(info.param));
    });

// Met at an angle, a facade turns the run into a slide along it, walking or flying.
class RobotAlongAFacade : public RunUp, public ::testing::WithParamInterface<Gait> {};

TEST_P(RobotAlongAFacade, SlidesAlongItWhenMetAtAnAngle) {
  const Gait gait = GetParam();
  SceneObject* facade = FindSolid("Buildings", kTargets[0].pick);
  ASSERT_TRUE(facade);
  int axis = 2;
  float side = 1.f;
  glm::vec3 start;
  ASSERT_TRUE(ClearRunUp(*facade, axis, side, start));
  const engine::Bounds b = facade->Get<engine::BoxCollider>()->bounds();
  const float face = side > 0.f ? b.max[axis] : b.min[axis];
  glm::vec3 toward(0.f);
  toward[axis] = -side;
  const float yaw = glm::degrees(std::atan2(toward.x, toward.z)) + 35.f;
  Start(start, yaw);
  if (gait == Gait::Fly) TakeOff();
  input->SetAxis("Vertical", 1.f);
  auto* capsule = robot.robot->Get<engine::CapsuleCollider>();
  const int along = axis == 0 ? 2 : 0;
  float deepest = 0.f, alongAtContact = 0.f;
  bool touched = false;
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    deepest = std::max(deepest, engine::Physics::Penetration(*capsule, Solids()));
    if (!touched && side * (RobotAt()[axis] - face) < kRadius + 0.1f) {
      touched = true;
      alongAtContact = RobotAt()[along];
    }
  }
  ASSERT_TRUE(touched) << GaitName(gait) << ": never reached the facade";
  EXPECT_GT(std::abs(RobotAt()[along] - alongAtContact), 1.5f)
      << GaitName(gait) << ": stuck at the wall instead of sliding along it";
  EXPECT_LE(deepest, kTolerance) << GaitName(gait);
}

INSTANTIATE_TEST_SUITE_P(WalkAndFly, RobotAlongAFacade, ::testing::Values(Gait::Walk, Gait::Fly),
                         [](const auto& info) { return std::string(GaitName(info.param)); });

// With its back to a wall a little nearer than the camera's distance, the robot moves along
// it: the camera stays between robot and wall, on each side of the compass.
class CameraBackToAWall : public RealCity,
                          public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(CameraBackToAWall, NeverEndsInsideTheWall) {
  const auto [quarter, flying] = GetParam();
  SceneObject* facade = FindSolid("Buildings", kTargets[0].pick);
  ASSERT_TRUE(facade);
  const engine::Bounds b = facade->Get<engine::BoxCollider>()->bounds();
  const glm::vec3 c = (b.min + b.max) * 0.5f;
  // The wall faces the robot's back: the robot looks away from the building.
  const float yaw = 90.f * static_cast<float>(quarter);
  const glm::vec3 away(std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw)));
  const int axis = std::abs(away.x) > 0.5f ? 0 : 2;
  const float side = away[axis] > 0.f ? 1.f : -1.f;
  glm::vec3 at = c;
  at[axis] = (side > 0.f ? b.max[axis] : b.min[axis]) + side * 4.6f;
  at.y = flying ? 3.f : 0.05f;
  Start(at, yaw);
  if (flying) TakeOff();
  input->SetAxis("Horizontal", 1.f);  // along the wall, the stick pushed
  int inside = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    const glm::vec3 cam = robot.camera->transform().position();
    if (!engine::Physics::OverlapSphere(cam, 0.02f, Solids()).empty()) ++inside;
  }
  EXPECT_EQ(inside, 0) << "frames with the camera inside the building, robot facing " << yaw;
}

INSTANTIATE_TEST_SUITE_P(EachSide, CameraBackToAWall,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Bool()),
                         [](const auto& info) {
                           return "yaw" + std::to_string(90 * std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_flying" : "_walking");
                         });

}  // namespace
