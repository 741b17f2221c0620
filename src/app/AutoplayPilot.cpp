#include "app/AutoplayPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "level/DropPerson.h"
#include "level/PickUpHandler.h"
#include "missions/TutorialWalkPoint.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace app {
namespace {

// An enemy is fought from here: near enough for the rockets and the minigun, far enough that
// it does not walk into the robot.
constexpr float kEnemyRange = 14.f;
// No headway for this long means something is in the way; the robot steps aside for a while.
constexpr double kStuckSeconds = 2.0;
constexpr double kSidestepSeconds = 1.5;
// Coming this much nearer the target counts as getting past what was in the way.
constexpr float kHeadway = 2.f;
// Degrees of camera error that turn the look pad fully.
constexpr float kFullTurn = 40.f;

engine::SceneObject* Hero() {
  if (engine::SceneObject* robot = engine::Scene::Find("Robot")) return robot;
  return engine::Scene::Find("Bat3rdPerson Instance");
}

// A marker that has done its job shows nothing any more; the pilot looks past it.
bool Reached(const engine::SceneObject& marker) {
  if (auto* p = marker.Get<game::PickUpHandler>()) return p->once;
  if (auto* d = marker.Get<game::DropPerson>()) return d->once;
  if (auto* w = marker.Get<game::TutorialWalkPoint>()) return w->once;
  return false;
}

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

PilotView ChooseTarget() {
  PilotView v;
  engine::SceneObject* hero = Hero();
  if (!hero) return v;
  const glm::vec3 at = hero->transform().position();
  // Markers in the order a level leads through them.
  for (const char* name :
       {"FinalSpot", "PickUpSpot2", "DropSpot", "PickUpSpot", "SecondPosition", "PlayerPoint"}) {
    engine::SceneObject* o = engine::Scene::Find(name);
    if (o && !Reached(*o)) {
      v.target = o;
      v.distance = GroundDistance(o->transform().position(), at);
      return v;
    }
  }
  float best = 1e9f;
  for (engine::SceneObject* e : engine::Scene::FindAllWithTag("Enemy")) {
    const float d = GroundDistance(e->transform().position(), at);
    if (d < best) {
      best = d;
      v.target = e;
    }
  }
  v.enemy = v.target != nullptr;
  v.distance = best;
  return v;
}

void ReleaseSticks() {
  auto& input = engine::Input::UseScripted();
  for (const char* axis : {"Horizontal", "Vertical", "Horizontal_Touch", "Vertical_Touch"})
    input.SetAxis(axis, 0.f);
}

void Steer(const PilotView& view) {
  engine::SceneObject* hero = Hero();
  engine::SceneObject* camera = engine::Scene::FindWithTag("MainCamera");
  if (!view.target || !hero) {
    ReleaseSticks();
    return;
  }
  auto& input = engine::Input::UseScripted();
  glm::vec3 to = view.target->transform().position() - hero->transform().position();
  to.y = 0.f;
  const float len = glm::length(to);
  const glm::vec3 dir = len > 0.01f ? to / len : glm::vec3(0.f);
  glm::vec3 forward = camera ? camera->transform().forward() : hero->transform().forward();
  glm::vec3 right = camera ? camera->transform().right() : hero->transform().right();
  forward.y = right.y = 0.f;
  if (glm::length(forward) < 0.01f || glm::length(right) < 0.01f) {
    ReleaseSticks();
    return;
  }
  forward = glm::normalize(forward);
  right = glm::normalize(right);
  // Walk up to the marker, or to fighting range of an enemy.
  const bool close = view.enemy ? view.distance < kEnemyRange : len < 0.8f;
  glm::vec3 walk = close ? glm::vec3(0.f) : dir;
  // Something in the way (a car that waits for the robot, a lamp post): step aside a while.
  const double now = engine::Time::time();
  const glm::vec3 at = hero->transform().position();
  static glm::vec3 lastAt(0.f);
  static double lastCheck = 0.0, sidestepUntil = -1.0;
  // A long obstacle (a truck that waits for the robot across its way) takes more than one
  // step aside: each time the robot is stuck again without having come nearer, it steps aside
  // for longer.
  static const engine::SceneObject* lastTarget = nullptr;
  static float nearest = 0.f;
  static int tries = 0;
  static float side = 1.f;
  if (now < lastCheck) {  // a new run of the clock
    lastCheck = sidestepUntil = 0.0;
    lastTarget = nullptr;
  }
  if (view.target != lastTarget || view.distance < nearest - kHeadway) {
    lastTarget = view.target;
    nearest = view.distance;
    tries = 0;
    side = 1.f;
  }
  if (!close && now - lastCheck > kStuckSeconds) {
    if (GroundDistance(at, lastAt) < 0.5f) {
      // The first step aside is always to the same hand; after that it tries the other way
      // round, each time further.
      side = tries % 2 == 0 ? 1.f : -1.f;
      sidestepUntil = now + kSidestepSeconds * static_cast<double>(1 << std::min(tries++, 2));
    }
    lastAt = at;
    lastCheck = now;
  }
  if (!close && now < sidestepUntil)
    walk = glm::normalize(side * glm::cross(dir, glm::vec3(0, 1, 0)) + dir * 0.3f);
  input.SetAxis("Horizontal", glm::dot(walk, right));
  input.SetAxis("Vertical", glm::dot(walk, forward));
  // Turn the view towards the target, so what is ahead is what the guns aim at.
  const float angle = glm::degrees(std::atan2(glm::dot(dir, right), glm::dot(dir, forward)));
  input.SetAxis("Horizontal_Touch", std::clamp(angle / kFullTurn, -1.f, 1.f));
  input.SetAxis("Vertical_Touch", 0.f);
}

}  // namespace app
