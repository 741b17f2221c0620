/*
 * Provides the scene builders, the stepping helper and the recording component that the physics
 * tests share. A test creates objects, adds a counter to those it watches, advances the engine and
 * then reads the counts. An object without a Rigidbody serves as static geometry, and one with it
 * is simulated.
 */
#pragma once
// Small scenes for the physics tests: static boxes, bodies with simple shapes, and a component
// that counts every contact callback it hears.
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physicstest {

// Counts per callback kind and keeps one ordered log across all kinds, so a test can check both
// totals and sequence.
class ContactCounter : public engine::Component {
 public:
  int enters = 0, stays = 0, exits = 0, collisions = 0;
  // Holds copies of the names, so entries stay readable after the other object is destroyed.
  std::vector<std::string> order;  // "enter:other", "stay:other", "exit:other", "hit:other"
  // Describes the latest hit only; it means nothing while collisions is 0.
  engine::Collision lastCollision;

  void OnTriggerEnter(engine::Collider& c) override {
    ++enters;
    order.push_back("enter:" + c.gameObject().name());
  }
  void OnTriggerStay(engine::Collider& c) override {
    ++stays;
    order.push_back("stay:" + c.gameObject().name());
  }
  void OnTriggerExit(engine::Collider& c) override {
    ++exits;
    order.push_back("exit:" + c.gameObject().name());
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    ++collisions;
    order.push_back("hit:" + c.gameObject->name());
    lastCollision = c;
  }
};

class PhysicsTest : public testsupport::EngineTest {
 protected:
  // Fifty steps make one second, so a body at 5 m/s moves 0.1 m per step.
  static constexpr float kDt = 0.02f;

  // Exactly n physics steps, one per frame.
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) engine().Step(kDt);
  }
  engine::PhysicsWorld& world() { return engine().System<engine::PhysicsWorld>(); }

  engine::SceneObject& StaticBox(const std::string& name, glm::vec3 pos, glm::vec3 size,
                                 int layer = 0, bool trigger = false) {
    auto& o = engine::Scene::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(pos);
    auto& box = o.Add<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }
  engine::SceneObject& Ground(int layer = 0) {
    // A 1 m thick slab centred at -0.5 puts its top face at y = 0.
    return StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40}, layer);
  }
  engine::SceneObject& SphereBody(const std::string& name, glm::vec3 pos, float radius = 0.5f,
                                  int layer = 0) {
    auto& o = engine::Scene::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(pos);
    o.Add<engine::SphereCollider>().SetRadius(radius);
    // Makes the sphere a dynamic body; gravity acts on it unless the test turns it off.
    o.Add<engine::Rigidbody>();
    return o;
  }
};

}  // namespace physicstest
