// Figures of the shipped content posed while nobody looks at them: whatever reads a joint later
// (its own values, a prop held below it, a world matrix) finds bit for bit what posing every
// frame leaves there, a write to a joint after posing wins, and a joint the physics world copies
// is posed, and listed as moved, every frame.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtx/string_cast.hpp>
#include <string>
#include <vector>

#include "platform/anim/JointAnimator.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformMoves.h"
#include "platform/model/ModelRenderer.h"
#include "scenes/ModelBuilders.h"
#include "support/GameFixture.h"

namespace {

using engine::SceneObject;
using engine::Transform;

struct Case {
  const char* name;
  std::function<SceneObject&(const std::string&)> build;
  const char* held;   // a joint the clips move, a prop hanging from it
  const char* clip;   // played part way, fading from the pose the figure had
  glm::vec3 velocity;  // the figure is carried along at this speed, so speed clips blend
};

std::vector<Case> Cases() {
  return {
      {"walker", [](const std::string& n) -> SceneObject& {
         return game::BuildPerson(n, nullptr, "worker", "", "");
       },
       "Head", "wave", {1.6f, 0.f, 0.f}},
      {"gunman", [](const std::string& n) -> SceneObject& {
         SceneObject& o = engine::Scene::Create(n);
         game::DressGunman(o, 1);
         return o;
       },
       "ForearmR", "aim", {0.f, 0.f, 0.f}},
      {"car", [](const std::string& n) -> SceneObject& {
         return game::BuildVehicle(n, nullptr, "car", "");
       },
       "WheelFL", nullptr, {0.f, 0.f, 6.f}},
  };
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct Figure {
  SceneObject* root;
  engine::ModelRenderer* model;
  Transform* held;
  Transform* prop;
};

Figure Make(const Case& c, const std::string& name) {
  SceneObject& o = c.build(name);
  auto* model = o.Get<engine::ModelRenderer>();
  Transform* held = model ? model->Joint(c.held) : nullptr;
  SceneObject& prop = engine::Scene::Create(name + "Prop", held ? &held->gameObject() : &o);
  prop.transform().SetLocalPosition({0.1f, -0.2f, 0.3f});
  return {&o, model, held, &prop.transform()};
}

bool Same(const glm::mat4& a, const glm::mat4& b) { return a == b; }

class FigurePose : public testsupport::GameTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FigurePose, AJointReadLateShowsThePoseOfEveryFrame) {
  const Case& c = GetParam();
  // Posed every frame: the physics world's kind of watcher looks at one joint of it.
  Figure eager = Make(c, "Eager");
  // Nobody reads anything of this one but once part way.
  Figure idle = Make(c, "Idle");
  ASSERT_TRUE(eager.model && eager.held && idle.model && idle.held) << c.name;
  // As the physics world watches a collider's chain.
  engine::TransformMoves watcher;
  for (Transform* t = eager.prop; t; t = t->parent()) watcher.Watch(*t);
  std::vector<Transform*> moved;

  constexpr int kFrames = 40, kPlayAt = 20;  // ends inside the half-second fade
  for (int f = 0; f < kFrames; ++f) {
    // Carried along until the clip plays, then left standing: what the prop's world matrix
    // shows after that comes from the joints alone.
    if (f <= kPlayAt) {
      const glm::vec3 at = c.velocity * (static_cast<float>(f) / 60.f);
      eager.root->transform().SetPosition(at);
      idle.root->transform().SetPosition(at);
    }
    if (c.clip && f == kPlayAt) {
      eager.root->Get<engine::JointAnimator>()->Play(c.clip, 0.5f);
      idle.root->Get<engine::JointAnimator>()->Play(c.clip, 0.5f);
    }
    Frames(1);
    // A look part way (a frame the camera caught it), then none again.
    if (f == kPlayAt) (void)idle.prop->localToWorld();
    watcher.Drain(moved);
    EXPECT_EQ(std::count(moved.begin(), moved.end(), eager.held), 1)
        << c.name << " frame " << f << ": a watched joint is posed and listed every frame";
  }

  // The prop first: nothing has read a joint since the look part way.
  EXPECT_TRUE(Same(eager.prop->localToWorld(), idle.prop->localToWorld()))
      << c.name << ": " << glm::to_string(eager.prop->localToWorld()) << " vs "
      << glm::to_string(idle.prop->localToWorld());
  EXPECT_TRUE(eager.prop->rotation() == idle.prop->rotation()) << c.name;
  const auto& joints = idle.model->model->joints;
  bool posed = false;
  for (std::size_t j = 0; j < joints.size(); ++j) {
    const Transform* a = eager.model->joints[j].get();
    const Transform* b = idle.model->joints[j].get();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->localPosition() == b->localPosition())
        << c.name << " " << joints[j].name << ": " << glm::to_string(a->localPosition()) << " vs "
        << glm::to_string(b->localPosition());
    EXPECT_TRUE(a->localRotation() == b->localRotation())
        << c.name << " " << joints[j].name << ": " << glm::to_string(a->localRotation()) << " vs "
        << glm::to_string(b->localRotation());
    if (b->localRotation() != joints[j].rotation || b->localPosition() != joints[j].position)
      posed = true;
  }
  EXPECT_TRUE(posed) << c.name << ": the clips moved no joint off its rest pose";

  // One more frame, then the game turns the held joint after posing (as the robot's lean does)
  // without having read it: the turn stays, and the prop below follows it.
  Frames(1);
  const glm::quat turn = Transform::FromEuler({0.f, 0.f, 25.f});
  eager.held->SetLocalRotation(turn);
  idle.held->SetLocalRotation(turn);
  EXPECT_TRUE(idle.held->localRotation() == glm::normalize(turn)) << c.name;
  EXPECT_TRUE(Same(eager.prop->localToWorld(), idle.prop->localToWorld())) << c.name;
  EXPECT_TRUE(eager.held->parent()->localRotation() == idle.held->parent()->localRotation())
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(ShippedFigures, FigurePose, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
