// Every opening of the shipped content, played through the real game scene: each actor poses
// with the clip its scene gives it, that clip moves its joints by a visible amount, and the
// cut-scene camera shows the actor, inside the picture and not tiny, while it acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/JointAnimator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;

// One row of expectations. The clip and the joint movement are judged over the whole opening, the
// picture only between from and to, since an actor may enter late or leave the view early.
struct Actor {
  const char* name;  // under the level's configuration
  const char* clip;  // the model clip it acts with
  float from, to;    // seconds into the opening in which the camera must show it
  float height;      // of the figure, units
};

struct Case {
  int level;
  float seconds;  // the opening's length
  std::vector<Actor> actors;
};

constexpr float kPerson = 1.7f, kCar = 1.4f, kVan = 2.f, kAmbulance = 2.1f, kTruck = 3.f,
                kRobot = 2.f;
// At least this share of the picture's height: about 50 pixels of a 720-line window.
constexpr float kLeastHeight = 0.07f;
constexpr float kAspect = 16.f / 9.f;
// Above what a standing figure's idle breathing turns (about 12 degrees).
constexpr float kVisibleDegrees = 20.f;
// Reaching either this or the angle above is enough, so a model whose joints slide without turning
// can pass too.
constexpr float kVisibleUnits = 0.1f;

std::vector<Actor> Heist(bool officerShot) {
  std::vector<Actor> a = {{"Robber0", "aim_look", 0.3f, 5.8f, kPerson},
                          {"Robber1", "aim_look", 0.3f, 5.8f, kPerson},
                          {"Robber2", "aim_look", 0.3f, 5.8f, kPerson},
                          {"GetawayVan", "drive", 0.3f, 0.8f, kVan}};
  if (officerShot) a.push_back({"OfficerToDie", "death", 2.3f, 5.8f, kPerson});
  return a;
}
std::vector<Actor> Gang() {
  return {{"Runner0", "run", 3.6f, 4.0f, kPerson},
          {"Runner1", "run", 3.6f, 4.0f, kPerson},
          {"Runner2", "aim_look", 0.3f, 4.8f, kPerson},
          {"ShotCivilian", "death", 2.6f, 4.8f, kPerson}};
}
std::vector<Actor> Battle() {
  return {{"MarchingRobot0", "walk", 0.3f, 3.8f, kRobot},
          {"MarchingRobot1", "walk", 0.3f, 3.8f, kRobot},
          {"MarchingRobot2", "walk", 0.3f, 3.8f, kRobot}};
}

// Levels that share a kind of opening share an actor list, so a change in Heist, Gang or Battle
// reaches several levels at once. Each window closes before its opening's length is up, and a new
// row should keep to that.
std::vector<Case> Cases() {
  return {
      {1,
       5.f,
       {{"Enemy0", "aim_look", 0.3f, 4.8f, kPerson},
        {"Enemy1", "aim_look", 0.3f, 4.8f, kPerson},
        {"Enemy2", "aim_look", 0.3f, 4.8f, kPerson},
        {"FleeingCustomer", "flee", 0.2f, 1.5f, kPerson},
        {"FleeingCustomer1", "flee", 0.2f, 1.5f, kPerson}}},
      {2,
       9.9f,
       {{"JokerCar", "door_close", 3.f, 9.7f, kVan}, {"Victim", "death", 5.6f, 9.7f, kPerson}}},
      {3,
       4.f,
       {{"Terrorist", "punch1", 1.1f, 3.8f, kPerson},
        {"Terrorist1", "kick", 1.1f, 3.8f, kPerson},
        {"Victim", "cower", 1.6f, 3.8f, kPerson}}},
      {4,
       5.f,
       {{"Bomber", "run", 0.6f, 0.75f, kPerson},
        {"FleeingAttendant", "flee", 0.2f, 1.5f, kPerson},
        {"FleeingCustomer", "flee", 0.2f, 1.5f, kPerson}}},
      {5, 4.f, {{"SlowCar", "drive", 2.6f, 3.9f, kCar}, {"FastCar", "drive", 2.6f, 3.9f, kVan}}},
      {6, 8.8f, {{"Ambulance", "drive", 2.f, 8.6f, kAmbulance}}},
      {7, 5.f, {{"Pusher", "push", 0.2f, 2.f, kPerson}, {"Man", "fall", 1.1f, 2.f, kPerson}}},
      {8, 6.f, Heist(true)},
      {9,
       6.f,
       {{"ArrivingAmbulance", "drive", 3.5f, 5.8f, kAmbulance},
        {"ArrivingFireEngine", "drive", 3.5f, 5.8f, kTruck},
        {"FleeingResident", "flee", 0.2f, 1.5f, kPerson},
        {"FleeingResident1", "flee", 0.2f, 1.5f, kPerson}}},
      {10, 6.f, Heist(true)},
      {11, 4.f, Battle()},
      {12, 6.f, Heist(false)},
      {13, 6.f, Heist(false)},
      {14, 5.f, Gang()},
      {15, 5.f, Gang()},
      {16, 5.f, Gang()},
      {17, 4.f, Battle()},
      {18, 4.f, Battle()},
      {19, 4.f, Battle()},
  };
}

// How far each joint of a model has come from where it first stood.
struct JointTrack {
  std::vector<glm::quat> rot0;
  std::vector<glm::vec3> pos0;
  // Peaks over all joints and samples, not sums: a joint that swings out and back keeps its widest
  // angle.
  float degrees = 0.f, units = 0.f;

  void Sample(const engine::ModelRenderer& model) {
    // Read once before the loop, because the resize inside it makes rot0 non-empty while the first
    // pose is still being stored.
    const bool first = rot0.empty();
    for (std::size_t j = 0; j < model.joints.size(); ++j) {
      const engine::Transform* t = model.joints[j].get();
      if (!t) continue;
      if (first) {
        rot0.resize(model.joints.size());
        pos0.resize(model.joints.size());
      }
      if (first) {
        rot0[j] = t->localRotation();
        pos0[j] = t->localPosition();
        continue;
      }
      // A quaternion and its negative are the same rotation, hence the absolute value. The cap at
      // 1 keeps rounding from pushing acos out of its domain. A dot of 0.985 gives 2 * acos =
      // about 20 degrees, just the visible limit.
      const float dot = std::min(1.f, std::abs(glm::dot(rot0[j], t->localRotation())));
      degrees = std::max(degrees, glm::degrees(2.f * std::acos(dot)));
      // Positions are local, so an actor carried through the scene gains nothing here. The shift
      // of joint 0 is left out as well, though its rotation counts above.
      if (j > 0) units = std::max(units, glm::length(t->localPosition() - pos0[j]));
    }
  }
};

class OpeningActors : public testsupport::GameTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Input::UseScripted();
    game::RegisterScenes();
  }
};

// Where an actor stands in the cut-scene camera's picture, or why it is not shown there.
std::string Framing(const SceneObject& actor, float height) {
  // An empty result means the actor is well framed; other results give the reason as text for the
  // failure message.
  engine::Camera* cam = engine::Camera::Current();
  if (!cam || cam->gameObject().name() != "CutSceneCamera")
    return "the picture is not the cut-scene camera's";
  const glm::vec3 base = actor.transform().position();
  // Viewport coordinates run from 0 to 1 across the picture, with z as the distance in front of
  // the camera. That makes the height difference below a share of the picture's height.
  const glm::vec3 feet = cam->WorldToViewportPoint(base, kAspect);
  const glm::vec3 head = cam->WorldToViewportPoint(base + glm::vec3(0.f, height, 0.f), kAspect);
  std::ostringstream why;
  why << "feet at (" << feet.x << ", " << feet.y << ", " << feet.z << "), head at (" << head.x
      << ", " << head.y << ")";
  auto inside = [](const glm::vec3& p) {
    return p.z > 0.3f && p.x >= 0.f && p.x <= 1.f && p.y >= 0.f && p.y <= 1.f;
  };
  if (!inside(feet) || !inside(head)) return why.str() + ": outside the picture";
  if (std::abs(head.y - feet.y) < kLeastHeight) return why.str() + ": too small";
  // A building between the camera and the actor's middle hides it.
  const glm::vec3 middle = base + glm::vec3(0.f, height * 0.5f, 0.f);
  const glm::vec3 eye = cam->transform().position();
  const glm::vec3 along = middle - eye;
  // The ray stops 0.8 units short of the actor's middle, so a surface right beside the figure does
  // not count as hiding it. With the camera nearer than that there is no ray, which also rules out
  // dividing by a zero length.
  const float reach = glm::length(along) - 0.8f;
  if (reach > 0.f) {
    const auto hit =
        engine::Physics::Raycast(eye, along / glm::length(along), reach,
                                 engine::Physics::LayerBit(engine::Layers::kBuilding) |
                                     engine::Physics::LayerBit(engine::Layers::kGround));
    if (hit && hit->object) return why.str() + ": hidden behind " + hit->object->name();
  }
  return {};
}

// Waits for the level's configuration to come alive, takes that step as time zero, then steps
// through the opening gathering a record for each actor. The verdicts come after the loop, so one
// run reports all the actors that fail and not just the first.
TEST_P(OpeningActors, ActorsActAndTheCameraShowsThem) {
  const Case c = GetParam();
  StartLevel(c.level);
  ASSERT_TRUE(engine().RunUntil([] { return Scene::Find("LevelHandler") != nullptr; }, 5.f));
  // The level's own objects, the opening among them, come alive 9 s after the level handler.
  engine().RunFor(9.f - 0.05f);
  SceneObject* handler = Scene::FindIncludingInactive("LevelHandler");
  ASSERT_TRUE(handler);
  SceneObject* cfg = handler->FindChild("Level" + std::to_string(c.level));
  ASSERT_TRUE(cfg);
  ASSERT_TRUE(engine().RunUntil([cfg] { return cfg->activeInHierarchy(); }, 1.f));
  const float begin = engine::Time::time();

  struct Seen {
    SceneObject* actor = nullptr;
    JointTrack track;
    bool posed = false;
    std::string unframed;
  };
  // Runs parallel to c.actors: index i means the same actor in both.
  std::vector<Seen> seen(c.actors.size());
  for (std::size_t i = 0; i < c.actors.size(); ++i) {
    seen[i].actor = cfg->FindDescendant(c.actors[i].name);
    ASSERT_TRUE(seen[i].actor) << "level " << c.level << ": no " << c.actors[i].name;
    auto* model = seen[i].actor->Get<engine::JointAnimator>();
    ASSERT_TRUE(model && model->clips) << c.actors[i].name;
    EXPECT_TRUE(model->clips->Find(c.actors[i].clip))
        << c.actors[i].name << " has no clip " << c.actors[i].clip;
  }
  float nextLook = 0.25f;
  while (engine::Time::time() - begin < c.seconds - 0.05f) {
    engine().Step();
    const float t = engine::Time::time() - begin;
    const bool look = t >= nextLook;
    if (look) nextLook += 0.25f;
    for (std::size_t i = 0; i < c.actors.size(); ++i) {
      Seen& s = seen[i];
      const Actor& a = c.actors[i];
      // Inactive actors are skipped, as some appear only partway through. One that never appears
      // still fails, because posed stays false.
      if (!s.actor->activeInHierarchy()) continue;
      auto* model = s.actor->Get<engine::JointAnimator>();
      if (model->IsPosing(a.clip)) s.posed = true;
      if (auto* r = s.actor->Get<engine::ModelRenderer>()) s.track.Sample(*r);
      // Only the first bad look is kept, so the message names the moment the framing broke.
      if (look && t >= a.from && t <= a.to && s.unframed.empty()) {
        const std::string why = Framing(*s.actor, a.height);
        if (!why.empty()) s.unframed = "at " + std::to_string(t) + " s " + why;
      }
    }
  }
  for (std::size_t i = 0; i < c.actors.size(); ++i) {
    const Seen& s = seen[i];
    const Actor& a = c.actors[i];
    EXPECT_TRUE(s.posed) << "level " << c.level << ": " << a.name << " never plays " << a.clip;
    EXPECT_TRUE(s.track.degrees >= kVisibleDegrees || s.track.units >= kVisibleUnits)
        << "level " << c.level << ": " << a.name << "'s joints turn at most " << s.track.degrees
        << " degrees and move " << s.track.units << " units";
    EXPECT_TRUE(s.unframed.empty()) << "level " << c.level << ": " << a.name << " " << s.unframed;
  }
}

// Names each case after its level, such as Level8, so a single opening can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Levels, OpeningActors, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return "Level" + std::to_string(info.param.level);
});

}  // namespace
