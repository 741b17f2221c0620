/*
 * Drives animators mostly through Advance with chosen time steps, so results can be compared with
 * numbers worked out by hand; only the system test lets engine frames do it. Most tests take a
 * small two-state controller, change its transitions, events or motion, and then hand it to an
 * animator. Parameters are set after that, since they belong to the animator's current controller,
 * and a change shows in the state only at the next Advance. Small components on the same object
 * record events, or take over root motion and the IK pass.
 */
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "support/EngineFixture.h"

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorLayer;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Component;
using engine::Scene;
using engine::SceneObject;

namespace {

// The path leaves out the layer name. The default length of one second makes seconds and
// normalized time the same number, which many checks below rely on.
AnimatorState MakeState(std::string path, float length = 1.f, bool loop = true,
                        std::string tag = {}) {
  AnimatorState s;
  s.path = std::move(path);
  s.length = length;
  s.loop = loop;
  s.tag = std::move(tag);
  return s;
}

// With zero duration the change completes within the Advance that starts it, so a test can look at
// the new state straight away. The caller still has to add a condition or an exit time.
AnimatorTransition To(std::string dest, float duration = 0.f) {
  AnimatorTransition t;
  t.destination = std::move(dest);
  t.duration = duration;
  return t;
}

// Counts the animation events it receives, by name, and can do something nasty in one.
class EventReceiver : public Component {
 public:
  void Awake() override {
    Expose("Hit", &EventReceiver::Hit);
    Expose("Step", &EventReceiver::Step);
    Expose("Swap", &EventReceiver::Swap);
    Expose("Fail", &EventReceiver::Fail);
  }
  void Hit() { log.push_back("Hit"); }
  void Step() { log.push_back("Step"); }
  // Replaces the controller in the middle of event dispatch; swapTo has to be set before the event
  // comes due.
  void Swap() {
    log.push_back("Swap");
    if (auto* a = Get<Animator>()) a->SetController(swapTo);
  }
  // The Ref names an object that does not exist, so using it fails. The entry is logged first,
  // because the failure leaves the method early.
  void Fail() {
    log.push_back("Fail");
    engine::Ref<SceneObject> missing{"missingTarget"};
    missing->SetActive(false);
  }
  // Each comparison adds 0 or 1 to the total.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& l : log) n += l == name;
    return n;
  }
  std::vector<std::string> log;
  std::shared_ptr<const AnimatorController> swapTo;
};

// Takes root motion over, as the hero controller does.
class MotionHandler : public Component {
 public:
  // deltaPosition covers the latest step only, so the distance travelled has to be summed over the
  // calls.
  void OnAnimatorMove() override {
    ++calls;
    received += Get<Animator>()->deltaPosition();
  }
  // Writes a goal and its weight from inside the callback, so a test can check that both survive
  // until after Advance.
  void OnAnimatorIK(int layer) override {
    layers.push_back(layer);
    Get<Animator>()->SetIKPosition(engine::AvatarIKGoal::LeftFoot, glm::vec3(1.f, 2.f, 3.f));
    Get<Animator>()->SetIKPositionWeight(engine::AvatarIKGoal::LeftFoot, 0.5f);
  }
  int calls = 0;
  glm::vec3 received{0.f};
  std::vector<int> layers;
};

// Overrides no callback; its presence must not be mistaken for a root motion handler.
class OtherComponent : public Component {};

class AnimatorTest : public testsupport::EngineTest {
 protected:
  // Two states "Base Layer.Idle" -> "Base Layer.Move" with one parameter of each type.
  static std::shared_ptr<AnimatorController> TwoStates() {
    // A new object on each call, so a test may alter its copy freely before giving it to an
    // animator.
    auto c = std::make_shared<AnimatorController>();
    c->name = "test";
    c->parameters = {{"Speed", AnimatorParameterType::Float, 0.f},
                     {"Mode", AnimatorParameterType::Int, 0.f},
                     {"On", AnimatorParameterType::Bool, 0.f},
                     {"Go", AnimatorParameterType::Trigger, 0.f}};
    // No layer name is set, yet the states answer to "Base Layer.", so that is the default name.
    // No defaultState is set either, which makes the first state, "Idle", the starting one.
    AnimatorLayer base;
    base.states = {MakeState("Idle", 1.f, true, "Rest"), MakeState("Move", 1.f, true, "MoveTree")};
    c->layers.push_back(base);
    return c;
  }

  // The controller is shared, not copied by the caller: several animators may use the same one,
  // and a test may drop its own pointer afterwards.
  Animator& MakeAnimator(std::shared_ptr<const AnimatorController> c) {
    SceneObject& o = Scene::Create("robot");
    Animator& a = o.Add<Animator>();
    a.SetController(std::move(c));
    return a;
  }
};

// The value is held as a float for every parameter type and converted to bool or int just before
// it is set.
struct ConditionCase {
  const char* what;
  const char* parameter;
  AnimatorConditionMode mode;
  float threshold;
  float value;
  bool fires;
};

TEST_F(AnimatorTest, TransitionConditionsDecideWhetherTheStateChanges) {
  using M = AnimatorConditionMode;
  // Each mode gets a case that fires and one that does not. Greater with both sides at 0.1 must
  // not fire, so the comparison is strict.
  const ConditionCase cases[] = {
      {"bool set, If", "On", M::If, 0.f, 1.f, true},
      {"bool clear, If", "On", M::If, 0.f, 0.f, false},
      {"bool clear, IfNot", "On", M::IfNot, 0.f, 0.f, true},
      {"bool set, IfNot", "On", M::IfNot, 0.f, 1.f, false},
      {"float above, Greater", "Speed", M::Greater, 0.1f, 0.2f, true},
      {"float equal, Greater", "Speed", M::Greater, 0.1f, 0.1f, false},
      {"float below, Less", "Speed", M::Less, 0.1f, -0.5f, true},
      {"float above, Less", "Speed", M::Less, 0.1f, 0.5f, false},
      {"int equal, Equals", "Mode", M::Equals, 2.f, 2.f, true},
      {"int other, Equals", "Mode", M::Equals, 2.f, 3.f, false},
      {"int other, NotEqual", "Mode", M::NotEqual, 2.f, 3.f, true},
      {"int equal, NotEqual", "Mode", M::NotEqual, 2.f, 2.f, false},
  };
  for (const ConditionCase& tc : cases) {
    SCOPED_TRACE(tc.what);
    // The fixture is set up once per test, but this loop runs twelve cases in it, so each one
    // begins with a reset.
    engine().ResetForTests();
    auto c = TwoStates();
    AnimatorTransition t = To("Move");
    t.conditions.push_back({tc.mode, tc.parameter, tc.threshold});
    c->layers[0].states[0].transitions.push_back(t);
    Animator& a = MakeAnimator(c);
    const std::string p = tc.parameter;
    if (p == "On") a.SetBool(p, tc.value != 0.f);
    if (p == "Speed") a.SetFloat(p, tc.value);
    if (p == "Mode") a.SetInt(p, static_cast<int>(tc.value));
    // One short step is enough, as the transition has no duration.
    a.Advance(0.02f);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).IsName("Move"), tc.fires);
  }
}

TEST_F(AnimatorTest, TransitionCrossFadesForItsDurationThenSettles) {
  auto c = TwoStates();
  AnimatorTransition t = To("Move", 0.25f);
  t.conditions.push_back({AnimatorConditionMode::If, "On", 0.f});
  c->layers[0].states[0].transitions.push_back(t);
  Animator& a = MakeAnimator(c);
  a.Advance(0.1f);
  EXPECT_FALSE(a.IsInTransition(0));
  a.SetBool("On", true);
  a.Advance(0.1f);  // starts here
  EXPECT_TRUE(a.IsInTransition(0));
  // During a fade the source state stays the current one; the destination is visible only as the
  // next state.
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Move"));
  // The step that starts the fade does not count towards it: 0.1 + 0.2 would already exceed 0.25
  // s. Only this 0.2 s counts, and the following 0.1 s brings it to 0.3 s and ends the fade.
  a.Advance(0.2f);
  EXPECT_TRUE(a.IsInTransition(0));
  a.Advance(0.1f);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
  // With no fade running there is no next state, which is reported as an invalid info.
  EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).valid());
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionAndKeptOtherwise) {
  auto c = TwoStates();
  AnimatorTransition t = To("Move");
  t.conditions.push_back({AnimatorConditionMode::If, "Go", 0.f});
  c->layers[0].states[0].transitions.push_back(t);
  // The way back waits for the same trigger, so a trigger that stayed set would return the
  // animator to "Idle" on the next step.
  AnimatorTransition back = To("Idle");
  back.conditions.push_back({AnimatorConditionMode::If, "Go", 0.f});
  c->layers[0].states[1].transitions.push_back(back);
  Animator& a = MakeAnimator(c);
  a.SetTrigger("Go");
  a.Advance(0.02f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
  EXPECT_FALSE(a.GetBool("Go"));
  a.Advance(0.02f);  // one pull of the trigger, one transition
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
  a.SetTrigger("Go");
  // Reset before any Advance has seen it, so the pull must leave no trace.
  a.ResetTrigger("Go");
  a.Advance(0.02f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilThatPointOfTheState) {
  auto c = TwoStates();
  AnimatorTransition t = To("Move");
  t.hasExitTime = true;
  t.exitTime = 0.75f;
  c->layers[0].states[0].transitions.push_back(t);
  c->layers[0].states[0].length = 2.f;  // exit at 1.5 s
  Animator& a = MakeAnimator(c);
  // The exit time is a fraction of the length: 0.75 * 2 s = 1.5 s. At 1.4 s the state is at 1.4 /
  // 2 = 0.7 and holds; the next 0.2 s passes the limit.
  a.Advance(1.4f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-5f);
  a.Advance(0.2f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  auto c = TwoStates();
  AnimatorTransition t = To("Move");
  t.conditions.push_back({AnimatorConditionMode::If, "On", 0.f});
  c->layers[0].anyStateTransitions.push_back(t);
  Animator& a = MakeAnimator(c);
  // Stays true for the rest of the test, so the condition holds on every step, also while "Move"
  // is already playing.
  a.SetBool("On", true);
  a.Advance(0.1f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
  // The step that entered "Move" left its time at zero, so the expected value is 0.3 and not 0.4.
  a.Advance(0.3f);
  // Still the same run of "Move": time kept growing instead of starting over each frame.
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, StateNamesMatchShortPartialAndFullButNotPartOfASegment) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer base;
  base.states = {MakeState("WallRun.RunL", 1.f, true, "WallRun")};
  c->layers.push_back(base);
  Animator& a = MakeAnimator(c);
  const auto st = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(st.IsName("RunL"));
  EXPECT_TRUE(st.IsName("WallRun.RunL"));
  EXPECT_TRUE(st.IsName("Base Layer.WallRun.RunL"));
  // A name has to begin at a segment boundary. "unL" cuts into a segment and "Layer." cuts into
  // the layer name, so both are refused although they are endings of the full name.
  EXPECT_FALSE(st.IsName("unL"));
  EXPECT_FALSE(st.IsName("Layer.WallRun.RunL"));
  // FindState follows the same rule on the controller, and a leading dot does not count as a
  // boundary.
  EXPECT_EQ(c->FindState(0, "Base Layer.WallRun.RunL"), 0);
  EXPECT_EQ(c->FindState(0, "Layer.WallRun.RunL"), -1);
  EXPECT_EQ(c->FindState(0, ".RunL"), -1);
  // A group in the path is not a state name, though the same word matches as a tag. Tags are
  // compared whole.
  EXPECT_FALSE(st.IsName("WallRun"));
  EXPECT_FALSE(st.IsName(""));
  EXPECT_TRUE(st.IsTag("WallRun"));
  EXPECT_FALSE(st.IsTag("Wall"));
  // A layer index out of range gives an invalid info.
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(5).valid());
}

TEST_F(AnimatorTest, PlayAndCrossFadeFindStatesByNameAndWarnOnUnknownOnes) {
  auto c = TwoStates();
  Animator& a = MakeAnimator(c);
  // Layer -1 names no particular layer, and the state is found on layer 0. The start point is
  // normalized time and reads back without an Advance, so Play takes effect at once.
  a.Play("Base Layer.Move", -1, 0.5f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a.CrossFade("Idle", 0.2f);
  EXPECT_TRUE(a.IsInTransition(0));
  engine::LogCapture log;
  // The second call is there to show that the same unknown name is logged only once.
  a.Play("pdeath");
  a.Play("pdeath");
  EXPECT_EQ(log.Count("no state 'pdeath'"), 1);
  // The refused Play has not disturbed the fade started above.
  EXPECT_TRUE(a.IsInTransition(0));
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTime) {
  auto c = TwoStates();
  // Assigned directly and in reverse order of time, without passing through the loader's sorting.
  c->layers[0].states[0].events = {{0.5f, "Hit"}, {0.f, "Step"}};
  Animator& a = MakeAnimator(c);
  auto& rx = a.gameObject().Add<EventReceiver>();
  // 3.2 loops in uneven steps, some of which land exactly on an event time.
  const float steps[] = {0.25f, 0.25f, 0.5f, 0.3f, 0.7f, 0.01f, 0.99f, 0.2f};
  // Time runs through 0.25, 0.5, 1.0, 1.3, 2.0, 2.01, 3.0 and 3.2. "Hit" comes due at 0.5, 1.5 and
  // 2.5, three times, as 3.5 is not reached. The step ending exactly on 0.5 must fire it, and the
  // step starting there must not fire it again.
  for (float s : steps) a.Advance(s);
  EXPECT_EQ(rx.Count("Hit"), 3);
  EXPECT_EQ(rx.Count("Step"), 4);  // at 0, 1, 2 and 3
}

TEST_F(AnimatorTest, EventOfAOneShotStateFiresOnceEvenAtItsEnd) {
  auto c = TwoStates();
  c->layers[0].states[0].loop = false;
  c->layers[0].states[0].events = {{1.f, "Hit"}};
  Animator& a = MakeAnimator(c);
  auto& rx = a.gameObject().Add<EventReceiver>();
  // 200 steps of 1/60 s are about 3.3 s, more than three times the length, so an event at the very
  // end could repeat while the finished state is held.
  for (int i = 0; i < 200; ++i) a.Advance(1.f / 60.f);
  EXPECT_EQ(rx.Count("Hit"), 1);
}

TEST_F(AnimatorTest, EventThatSwapsTheControllerStopsTheOldStatesEvents) {
  auto c = TwoStates();
  c->layers[0].states[0].loop = false;
  // Both events fall within the single 0.7 s step below. "Swap" comes first and replaces the
  // controller, so "Hit" must be dropped even though its time has also passed.
  c->layers[0].states[0].events = {{0.5f, "Swap"}, {0.6f, "Hit"}};
  auto other = TwoStates();
  other->name = "other";
  // The old controller starts in "Idle", so ending in "Move" proves that the new one was started.
  other->layers[0].defaultState = "Move";
  Animator& a = MakeAnimator(c);
  auto& rx = a.gameObject().Add<EventReceiver>();
  rx.swapTo = other;
  // The swap then releases that last reference while the old state's events are still being
  // handled, so the step must not depend on it being kept elsewhere.
  c.reset();  // only the animator holds the old controller now
  a.Advance(0.7f);
  EXPECT_EQ(rx.log, (std::vector<std::string>{"Swap"}));
  EXPECT_EQ(a.runtimeAnimatorController(), other);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
}

TEST_F(AnimatorTest, FailingOrMissingEventReceiverIsLoggedAndPlayGoesOn) {
  auto c = TwoStates();
  c->layers[0].states[0].events = {{0.1f, "Fail"}, {0.2f, "Hit"}, {0.3f, "Nobody"}};
  Animator& a = MakeAnimator(c);
  auto& rx = a.gameObject().Add<EventReceiver>();
  engine::LogCapture log;
  // The first step passes all three events, and the second goes from 0.5 to 1.5 and passes them
  // once more. The failure is therefore logged twice, while a missing receiver is reported only
  // the first time.
  a.Advance(0.5f);
  a.Advance(1.f);
  EXPECT_EQ(rx.Count("Hit"), 2);
  EXPECT_EQ(log.Count("missingTarget"), 2);
  EXPECT_EQ(log.Count("'Nobody' has no receiver"), 1);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsHeadingWhenNothingHandlesIt) {
  auto c = TwoStates();
  c->layers[0].states[0].velocity.terms.push_back({"Speed", glm::vec3(0.f, 0.f, 2.f)});
  c->layers[0].states[0].angularVelocity.constant = glm::vec3(0.f, 90.f, 0.f);
  Animator& a = MakeAnimator(c);
  a.gameObject().Add<OtherComponent>();
  a.transform().SetEulerAngles(glm::vec3(0.f, 90.f, 0.f));  // facing +X
  a.SetFloat("Speed", 0.5f);
  // Speed 0.5 times 2 per unit gives 1 unit per second along local z, or 0.1 for this step. The
  // heading at the start of the step counts: using the one after the 9 degree turn would put x
  // near 0.0988, outside the tolerance.
  a.Advance(0.1f);
  EXPECT_NEAR(a.deltaPosition().x, 0.1f, 1e-4f);
  EXPECT_NEAR(a.transform().position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(a.transform().position().z, 0.f, 1e-4f);
  EXPECT_NEAR(a.velocity().x, 1.f, 1e-3f);
  // Nine more steps complete one second at 90 degrees per second, turning the object from 90 to
  // 180.
  for (int i = 0; i < 9; ++i) a.Advance(0.1f);
  EXPECT_NEAR(a.transform().eulerAngles().y, 180.f, 0.05f);
}

TEST_F(AnimatorTest, RootMotionGoesToOnAnimatorMoveInsteadOfTheTransform) {
  auto c = TwoStates();
  c->layers[0].states[0].velocity.constant = glm::vec3(0.f, 0.f, 3.f);
  Animator& a = MakeAnimator(c);
  auto& h = a.gameObject().Add<MotionHandler>();
  a.Advance(0.5f);
  EXPECT_EQ(h.calls, 1);
  // 3 units per second over 0.5 s. The handler does not pass the motion on, so the transform must
  // stay at the origin.
  EXPECT_NEAR(h.received.z, 1.5f, 1e-4f);
  EXPECT_EQ(a.transform().position(), glm::vec3(0.f));
  // A disabled handler still owns root motion: the object does not walk off on its own.
  h.SetEnabled(false);
  a.Advance(0.5f);
  EXPECT_EQ(h.calls, 1);
  EXPECT_EQ(a.transform().position(), glm::vec3(0.f));
}

TEST_F(AnimatorTest, RootMotionIsNotAppliedWhenSwitchedOffAndScalesWithSpeed) {
  auto c = TwoStates();
  c->layers[0].states[0].velocity.constant = glm::vec3(0.f, 0.f, 1.f);
  Animator& a = MakeAnimator(c);
  a.SetSpeed(2.f);
  // Speed 2 turns 0.5 s into one second of clip time, so both distance and normalized time reach
  // 1. Normalized time counts on past whole loops; it does not wrap to 0.
  a.Advance(0.5f);
  EXPECT_NEAR(a.transform().position().z, 1.f, 1e-4f);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f, 1e-5f);
  a.SetApplyRootMotion(false);
  a.Advance(0.5f);
  EXPECT_NEAR(a.transform().position().z, 1.f, 1e-4f);
  EXPECT_NEAR(a.deltaPosition().z, 1.f, 1e-4f);  // still reported
}

TEST_F(AnimatorTest, SwappingControllerKeepsMatchingParametersAndRestartsLayers) {
  auto c = TwoStates();
  Animator& a = MakeAnimator(c);
  a.SetFloat("Speed", 0.7f);
  a.SetBool("On", true);
  a.SetInt("Mode", 3);
  a.Play("Move");
  auto other = std::make_shared<AnimatorController>();
  other->name = "other";
  // "Mode" was an int holding 3 and is a float here, so it must take the new default of 9. "Speed"
  // and "On" match in name and type and keep their values.
  other->parameters = {{"Speed", AnimatorParameterType::Float, 0.f},
                       {"On", AnimatorParameterType::Bool, 0.f},
                       {"Mode", AnimatorParameterType::Float, 9.f},  // same name, other type
                       {"Fresh", AnimatorParameterType::Int, 4.f}};
  AnimatorLayer l;
  l.states = {MakeState("Fly")};
  other->layers = {l, l};
  other->layers[1].name = "Upper";
  other->layers[1].defaultWeight = 0.3f;
  // Neither the "Move" state nor its time survives: each layer starts again from its own first
  // state and default weight.
  a.SetController(other);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.7f);
  EXPECT_TRUE(a.GetBool("On"));
  EXPECT_FLOAT_EQ(a.GetFloat("Mode"), 9.f);
  EXPECT_EQ(a.GetInt("Fresh"), 4);
  EXPECT_EQ(a.layerCount(), 2);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.3f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Fly"));
  EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
}

TEST_F(AnimatorTest, DampedFloatApproachesTheTargetWithoutOvershoot) {
  Animator& a = MakeAnimator(TwoStates());
  float previous = 0.f;
  float atQuarter = 0.f;
  for (int i = 1; i <= 60; ++i) {
    // The arguments after the target are the damping time and the time step; each call moves the
    // stored value one step closer.
    a.SetFloat("Speed", 1.f, 0.15f, 1.f / 60.f);
    const float v = a.GetFloat("Speed");
    EXPECT_GE(v, previous);
    EXPECT_LE(v, 1.f);
    previous = v;
    // 15 steps of 1/60 s are 0.25 s, when the value should be well on its way but not yet there.
    if (i == 15) atQuarter = v;
  }
  EXPECT_GT(atQuarter, 0.5f);
  EXPECT_LT(atQuarter, 0.99f);
  EXPECT_GT(previous, 0.99f);
  // Going back the other way uses the same spring.
  a.SetFloat("Speed", -1.f, 0.15f, 1.f / 60.f);
  EXPECT_LT(a.GetFloat("Speed"), previous);
  // One call may move the value only a little, even though the target is now on the far side of
  // zero.
  EXPECT_GT(a.GetFloat("Speed"), 0.9f);
  // A damping time of zero sets the value at once.
  a.SetFloat("Speed", 0.25f, 0.f, 1.f / 60.f);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
  Animator& a = MakeAnimator(TwoStates());
  engine::LogCapture log;
  a.SetBool("Nope", true);
  a.SetBool("Nope", true);
  // A float written to a bool parameter is refused, not converted, so "On" still reads false
  // below.
  a.SetFloat("On", 3.f);
  EXPECT_FALSE(a.GetBool("Nope"));
  EXPECT_FALSE(a.GetBool("On"));
  EXPECT_EQ(log.Count("'Nope' does not exist"), 1);
  EXPECT_EQ(log.Count("on a bool parameter"), 1);
  // An animator without a controller has no parameters, layers or states; these calls must pass
  // without effect.
  Animator& bare = Scene::Create("bare").Add<Animator>();
  bare.SetBool("x", true);
  bare.Advance(0.1f);
  bare.Play("x");
  EXPECT_FALSE(bare.IsInTransition(0));
}

TEST_F(AnimatorTest, IkPassRunsForIkLayersAndKeepsWhatWasAsked) {
  auto c = TwoStates();
  AnimatorLayer foot;
  foot.name = "FootIK";
  foot.ikPass = true;
  foot.states = {MakeState("Empty")};
  AnimatorLayer plain;
  plain.name = "Plain";
  plain.states = {MakeState("Empty")};
  // The order fixes the indices: the base layer is 0, "Plain" is 1 and "FootIK" is 2. Only the
  // last asks for the IK pass, so the handler is called with 2 and nothing else.
  c->layers.push_back(plain);
  c->layers.push_back(foot);
  Animator& a = MakeAnimator(c);
  auto& h = a.gameObject().Add<MotionHandler>();
  a.Advance(0.1f);
  EXPECT_EQ(h.layers, std::vector<int>{2});
  EXPECT_EQ(a.GetIKPosition(engine::AvatarIKGoal::LeftFoot), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_FLOAT_EQ(a.GetIKPositionWeight(engine::AvatarIKGoal::LeftFoot), 0.5f);
  // Each goal keeps its own weight, and one that was never written reads 0.
  EXPECT_FLOAT_EQ(a.GetIKPositionWeight(engine::AvatarIKGoal::RightFoot), 0.f);
  a.SetLookAtWeight(1.f, 0.5f, 0.7f, 0.f, 0.5f);
  EXPECT_FLOAT_EQ(a.lookAtWeights().head, 0.7f);
}

TEST_F(AnimatorTest, SystemAdvancesEnabledAnimatorsWithScaledTime) {
  auto c = TwoStates();
  c->layers[0].states[0].length = 10.f;
  Animator& a = MakeAnimator(c);
  // Both animators share one controller, while the playback time belongs to each animator.
  Animator& off = MakeAnimator(c);
  off.SetEnabled(false);
  engine::Time::SetTimeScale(0.5f);
  // 60 frames are one second, halved by the time scale to 0.5 s; over a 10 s state that is 0.05.
  Frames(60);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-3f);
  EXPECT_FLOAT_EQ(off.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
  a.gameObject().SetActive(false);
  Frames(10);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-3f);
  Scene::Destroy(a.gameObject());
  // The count is zero although the disabled animator still exists, so only enabled ones are
  // counted.
  Frames(2);
  EXPECT_EQ(engine().System<engine::AnimationSystem>().animatorCount(), 0u);
}

TEST_F(AnimatorTest, BoneLookupFindsDescendantsByName) {
  Animator& a = MakeAnimator(TwoStates());
  SceneObject& hips = Scene::Create("hips", &a.gameObject());
  SceneObject& head = Scene::Create("head", &hips);
  // "head" is a grandchild, so the search has to go deeper than direct children. It also includes
  // the animator's own object, and an unknown name gives null.
  EXPECT_EQ(a.GetBoneTransform("head"), &head.transform());
  EXPECT_EQ(a.GetBoneTransform("robot"), &a.transform());
  EXPECT_EQ(a.GetBoneTransform("tail"), nullptr);
}

}  // namespace
