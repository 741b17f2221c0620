// Clips as joint curves: sampling as written, the clip sets' refusals, and the pose a
// JointAnimator lays on a model's joints from an animator's states and blends.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/ClipRig.h"
#include "platform/anim/JointAnimator.h"
#include "platform/anim/JointClip.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelLoader.h"
#include "platform/model/ModelRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::ClipSetLoader;
using nlohmann::json;

// Three clips that can be told apart by what they do to the joints: "idle" holds the arm at zero,
// "swing" turns it about X to 90 degrees and back while shifting the body in y, and "raise" rolls
// it about Z to 60 degrees once. Each key is a time followed by three values. Every call parses a
// new document, so a test can alter its own without touching another's.
json Clips() {
  return json::parse(R"({
    "clips": {
      "idle": {"length": 2, "curves": [{"joint": "Arm", "rotation": [[0, 0, 0, 0], [2, 0, 0, 0]]}]},
      "swing": {"length": 1, "curves": [
        {"joint": "Arm", "rotation": [[0, 0, 0, 0], [0.5, 90, 0, 0], [1, 0, 0, 0]]},
        {"joint": "Body", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]}]},
      "raise": {"length": 1, "loop": false,
                "curves": [{"joint": "Arm", "rotation": [[0, 0, 0, 0], [1, 0, 0, 60]]}]}
    },
    "states": {"Move": {"blend": "Speed", "clips": [[0, "idle"], [1, "swing"]]},
               "Raise": "raise"},
    "default": "idle"
  })");
}

TEST(JointClip, SamplesAsWritten) {
  const auto r = ClipSetLoader::Parse(Clips(), "clips.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // Curves keep the order they are written in: index 0 is the arm's rotation, index 1 the body's
  // position.
  const engine::JointCurve& arm = r.set->Find("swing")->curves[0];
  EXPECT_EQ(arm.Sample(0.f), glm::vec3(0.f));
  EXPECT_EQ(arm.Sample(0.5f), glm::vec3(90.f, 0.f, 0.f));
  // Halfway between the keys at 0 and 0.5, so half of 90 degrees; 0.75 lies halfway down the
  // second span and gives the same.
  EXPECT_EQ(arm.Sample(0.25f), glm::vec3(45.f, 0.f, 0.f));
  EXPECT_EQ(arm.Sample(0.75f), glm::vec3(45.f, 0.f, 0.f));
  EXPECT_EQ(arm.Sample(-1.f), glm::vec3(0.f));  // held before the first key
  EXPECT_EQ(r.set->Find("swing")->curves[1].Sample(0.5f), glm::vec3(0.f, 0.5f, 0.f));
  EXPECT_FALSE(r.set->Find("raise")->loop);
}

// The curve's own Sample needs only a time, while the rig's also takes a cursor. The results are
// compared exactly, so the rig may find its keys differently but must arrive at the same numbers.
TEST(ClipRig, SamplesAsTheCurveDoesWhicheverWayTimeMoves) {
  json doc = Clips();
  // Uneven spans with different slopes, so using the wrong pair of keys gives a wrong value: 0.25
  // is a quarter into the span from 0.2 to 0.4, which puts x near 20.
  doc["clips"]["swing"]["curves"][0]["rotation"] = json::parse(
      "[[0, 0, 0, 0], [0.2, 10, 0, 0], [0.4, 50, 5, 0], [0.6, -20, 0, 1], [1, 0, 0, 0]]");
  const auto r = ClipSetLoader::Parse(doc, "clips.json");
  ASSERT_TRUE(r.ok()) << r.error;
  auto model = std::make_shared<engine::Model>();
  // The arm is the model's second joint, with joint 0 as its parent, although its curve comes
  // first in the clip. That is why the rig's curve must name joint 1.
  model->joints = {{"Body"}, {"Arm", 0}};
  const auto rig = engine::ClipRig::For(r.set, model);
  const engine::JointCurve& arm = r.set->Find("swing")->curves[0];
  const engine::RigClip* swing = rig->Find("swing");
  ASSERT_NE(swing, nullptr);
  // A rig clip refers to its curves by position in one list held by the rig; firstCurve is where
  // those of "swing" begin.
  const engine::RigCurve& curve = rig->curves()[swing->firstCurve];
  EXPECT_EQ(curve.joint, 1);
  // Declared outside the loop so each call gets the cursor used for the time before. With a new
  // one per call, the step back from 0.99 to 0.02 would test nothing.
  std::uint32_t cursor = 0;
  // Forward through every span, a key exactly, a loop back, a jump ahead, outside the clip.
  for (float t :
       {0.05f, 0.1f, 0.25f, 0.4f, 0.45f, 0.7f, 0.99f, 0.02f, 0.65f, 0.3f, 1.5f, -0.5f, 0.5f})
    EXPECT_EQ(rig->Sample(curve, t, cursor), arm.Sample(t)) << "at " << t;
}

// One way to break a good document: a label for test output, the edit that breaks it, and text the
// error must contain.
struct BadClips {
  const char* what;
  std::function<void(json&)> spoil;
  const char* named;
};
// GoogleTest finds this by argument type and prints the label in place of the struct's raw bytes.
void PrintTo(const BadClips& c, std::ostream* os) { *os << c.what; }
class ClipRefusal : public ::testing::TestWithParam<BadClips> {};

// Only one thing is spoiled in a document that otherwise parses, so a refusal can be put down to
// that edit. The error has to lead a content author to both the file and the place in it.
TEST_P(ClipRefusal, NamesTheClipAndField) {
  json doc = Clips();
  GetParam().spoil(doc);
  const auto r = ClipSetLoader::Parse(doc, "clips.json");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("clips.json"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(GetParam().named), std::string::npos) << r.error;
}

// The first case gives the middle key of "swing" time 0, the same as the key before it, so equal
// times are refused as well as falling ones. The second puts the last key at 3 in a clip of length
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipRefusal,
    ::testing::Values(
        BadClips{"keys out of order",
                 [](json& d) { d["clips"]["swing"]["curves"][0]["rotation"][1][0] = 0; },
                 "clip 'swing'"},
        BadClips{"key beyond the clip",
                 [](json& d) { d["clips"]["swing"]["curves"][0]["rotation"][2][0] = 3; },
                 "outside the clip"},
        BadClips{"NaN value",
                 [](json& d) {
                   // JSON text has no way to write NaN, so it is put into the parsed document.
                   d["clips"]["swing"]["curves"][0]["rotation"][1][1] =
                       std::numeric_limits<double>::quiet_NaN();
                 },
                 "joint 'Arm'"},
        BadClips{"state plays an unknown clip", [](json& d) { d["states"]["Raise"] = "wave"; },
                 "state 'Raise'"}));

// A two-joint model whose joints the clips move, with an animator whose states they follow.
class JointAnimatorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto model = engine::ModelLoader::Parse(json::parse(R"({
      "materials": {"m": {}},
      "joints": [{"name": "Body", "position": [0, 1, 0],
                  "parts": [{"shape": "box", "size": [1, 1, 1], "material": "m"}]},
                 {"name": "Arm", "parent": "Body", "position": [0.5, 0, 0]}]})"),
                                                  "two.json");
    ASSERT_TRUE(model.ok()) << model.error;
    // The controller knows nothing of clips. Its state names, "Move" and "Raise", are what the
    // clip document's "states" table ties to a blend and a clip. The transition has duration 0, so
    // setting "Up" changes state without a crossfade.
    controllers_ = engine::AnimatorControllerLoader::Parse(R"({"controllers": {
      "c": {"parameters": [{"name": "Speed", "type": "float", "default": 0},
                           {"name": "Up", "type": "bool", "default": false}],
            "layers": [{"name": "Base Layer", "states": [
              {"name": "Move", "length": 1, "loop": true,
               "transitions": [{"to": "Raise", "duration": 0,
                                "conditions": [{"parameter": "Up", "mode": "If"}]}]},
              {"name": "Raise", "length": 1, "loop": false,
               "events": [{"time": 0.5, "function": "Raised"}]}]}]}}})",
                                                           "c.json");
    ASSERT_TRUE(controllers_.ok()) << controllers_.error;
    obj_ = &engine::Scene::Create("Figure");
    renderer_ = &engine::ModelRenderer::Attach(*obj_, model.model);
    animator_ = &obj_->Add<engine::Animator>();
    animator_->SetController(controllers_.Get("c"));
    auto& hook = obj_->Add<EventCounter>();
    // Ties the function name in the controller's event to the method that counts it.
    hook.Expose("Raised", &EventCounter::Raised);
    counter_ = &hook;
    poser_ = &obj_->Add<engine::JointAnimator>();
    poser_->clips = ClipSetLoader::Parse(Clips(), "clips.json").set;
  }
  struct EventCounter : engine::Component {
    int raised = 0;
    void Raised() { ++raised; }
  };
  // Degrees relative to the body, so the body's own motion never shows here. The joint is
  // dereferenced unchecked: call this only while the arm exists.
  glm::vec3 ArmEuler() const {
    return engine::Transform::ToEuler(renderer_->Joint("Arm")->localRotation());
  }

  engine::AnimatorControllerSet controllers_;
  // SetUp fills these in for each test. They point at things belonging to the scene and own
  // nothing.
  engine::SceneObject* obj_ = nullptr;
  engine::ModelRenderer* renderer_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::JointAnimator* poser_ = nullptr;
  EventCounter* counter_ = nullptr;
};

TEST_F(JointAnimatorTest, JointsAreChildObjectsNamedAsInTheModel) {
  engine::Transform* arm = renderer_->Joint("Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->parent(), renderer_->Joint("Body"));
  EXPECT_EQ(renderer_->Joint("Body")->parent(), &obj_->transform());
  // The animator finds joints by name too, and must hand out the very transform the renderer made.
  EXPECT_EQ(animator_->GetBoneTransform("Arm"), arm);
}

TEST_F(JointAnimatorTest, BlendsAlongTheStateParameter) {
  animator_->SetFloat("Speed", 1.f);
  engine().RunFor(0.25f);  // a quarter into the swing: 45 degrees
  // The arm turns 180 degrees a second, so a slack of 6 degrees allows for a thirtieth of a second
  // in frame timing.
  EXPECT_NEAR(ArmEuler().x, 45.f, 6.f);
  animator_->SetFloat("Speed", 0.5f);  // half idle (0), half swing
  engine().RunFor(0.25f);
  EXPECT_NEAR(ArmEuler().x, 45.f, 6.f);
  // Position keys add to the joint's place in the model: 1 at rest, plus half the weight of a
  // swing that is itself at 0.5, makes 1.25.
  EXPECT_NEAR(renderer_->Joint("Body")->localPosition().y, 1.25f, 0.05f);
}

TEST_F(JointAnimatorTest, AnimatorEventsStillFireWhileTheClipPoses) {
  // The event sits at 0.5 in a state that does not loop, so a run of 0.7 seconds passes it exactly
  // once.
  animator_->SetBool("Up", true);
  engine().RunFor(0.7f);
  EXPECT_EQ(counter_->raised, 1);
  // The raise clip has rolled the arm towards 60 degrees about Z.
  const glm::vec3 e = ArmEuler();
  // On its own the clip would stand near 42 degrees after 0.7 seconds. The bounds ask only that
  // the arm is well on its way and short of the last key.
  EXPECT_GT(e.z, 25.f);
  EXPECT_LT(e.z, 60.f);
}

TEST_F(JointAnimatorTest, PlayOverridesTheAnimatorUntilFollowAgain) {
  // "Up" stays false and "Speed" 0, so the animator remains in "Move" throughout and would by
  // itself keep the arm at zero.
  poser_->Play("raise", 0.f);
  engine().RunFor(1.5f);
  // "raise" lasts 1 second and does not loop, so after 1.5 it holds its last key.
  EXPECT_NEAR(ArmEuler().z, 60.f, 1.f);
  poser_->FollowAnimator();
  engine().RunFor(0.5f);
  EXPECT_NEAR(ArmEuler().z, 0.f, 1.f);
}

TEST_F(JointAnimatorTest, AClipTheSetLacksIsOneLineHoweverManyFiguresAskForIt) {
  // A crowd of figures asked for a clip their set lacks said so once each.
  engine::LogCapture log;
  // The log capture has to exist before this first request, or the single expected line could be
  // missed. The calls below repeat the request from a second figure sharing the set, then from the
  // first again.
  poser_->Play("cower_unshipped", 0.f);
  auto& other = engine::Scene::Create("Figure2").Add<engine::JointAnimator>();
  other.clips = poser_->clips;
  other.Play("cower_unshipped", 0.f);
  poser_->Play("cower_unshipped", 0.f);
  EXPECT_EQ(log.Count("no clip 'cower_unshipped'"), 1);
}

TEST_F(JointAnimatorTest, ClipsSwappedAfterPosingPoseFromTheNewSet) {
  // Posing from the old set first is what makes this a test: anything the poser keeps from that
  // set would show after the swap.
  animator_->SetFloat("Speed", 1.f);
  engine().RunFor(0.25f);
  EXPECT_NEAR(ArmEuler().x, 45.f, 6.f);
  json still = Clips();
  // Both ends of the blend get the same single key, which holds for the whole clip, so the
  // expected pose depends on neither time nor "Speed".
  for (const char* clip : {"idle", "swing"})
    still["clips"][clip]["curves"] =
        json::parse(R"([{"joint": "Arm", "rotation": [[0, 0, 0, 30]]}])");
  poser_->clips = ClipSetLoader::Parse(still, "still.json").set;
  engine().RunFor(0.1f);
  EXPECT_NEAR(ArmEuler().x, 0.f, 1.f);
  EXPECT_NEAR(ArmEuler().z, 30.f, 1.f);
}

TEST_F(JointAnimatorTest, ASwappedControllerPlaysItsOwnStateBindings) {
  // The same states, with a pose of its own for "Move".
  const auto other = engine::AnimatorControllerLoader::Parse(R"({"controllers": {
    "c2": {"parameters": [{"name": "Speed", "type": "float", "default": 0}],
           "layers": [{"name": "Base Layer", "states": [
             {"name": "Move", "length": 1, "loop": true},
             {"name": "Raise", "length": 1, "loop": false}]}]}}})",
                                                             "c2.json");
  ASSERT_TRUE(other.ok()) << other.error;
  json doc = Clips();
  doc["clips"]["tilt"] =
      json::parse(R"({"curves": [{"joint": "Arm", "rotation": [[0, 0, 0, 15]]}]})");
  // A binding written as controller/state applies to that controller alone; plain "Move" is still
  // there for the other one.
  doc["states"]["c2/Move"] = "tilt";
  poser_->clips = ClipSetLoader::Parse(doc, "clips.json").set;
  engine().RunFor(0.2f);
  EXPECT_NEAR(ArmEuler().z, 0.f, 1.f);  // c's "Move": idle
  // Both controllers call the state "Move", so a binding kept from the first, or looked up by
  // state name alone, would leave the arm at 0 instead of 15.
  animator_->SetController(other.Get("c2"));
  engine().RunFor(0.5f);
  EXPECT_NEAR(ArmEuler().z, 15.f, 1.f);
}

TEST_F(JointAnimatorTest, AClipPlayedBeforeTheModelIsThereStartsWithIt) {
  engine::SceneObject& o = engine::Scene::Create("Late");
  auto& poser = o.Add<engine::JointAnimator>();
  poser.clips = poser_->clips;
  // The request is accepted and reported by playing() with no joints to move, and has to survive
  // until a renderer is attached.
  poser.Play("raise", 0.f);
  EXPECT_EQ(poser.playing(), "raise");
  engine().Step();  // nothing to pose yet
  auto& renderer = engine::ModelRenderer::Attach(o, renderer_->model);
  engine().RunFor(1.5f);
  EXPECT_NEAR(engine::Transform::ToEuler(renderer.Joint("Arm")->localRotation()).z, 60.f, 1.f);
}

TEST_F(JointAnimatorTest, AJointDestroyedAfterPosingIsLeftAlone) {
  animator_->SetFloat("Speed", 1.f);
  // Lets the poser find the arm's transform and use it before the joint is destroyed.
  engine().RunFor(0.1f);
  engine::Scene::Destroy(renderer_->Joint("Arm")->gameObject());
  engine().RunFor(0.5f);  // the arm's memory is gone: posing must not reach for it
  EXPECT_EQ(renderer_->Joint("Arm"), nullptr);
  // The body rests at 1 and the swing is about 0.6 seconds in, so it should be near 1.6.
  EXPECT_GT(renderer_->Joint("Body")->localPosition().y, 1.05f);  // the body still swings
}

}  // namespace
