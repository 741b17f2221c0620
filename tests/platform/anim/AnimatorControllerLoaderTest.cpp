/*
 * Feeds controller JSON to the loader and checks both what it builds and what it reports when it
 * refuses. The in-memory cases splice small variations into one valid skeleton, or use short texts
 * of their own for whole-file and inheritance rules. The later tests load the robot's content file
 * in the fixture's SetUp, pin the names other code relies on, and then play those controllers in
 * the engine. There a recording component collects the animation events, and one of its handlers
 * swaps the controller, so the tests cover the path from JSON to running states.
 */
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "support/EngineFixture.h"

using engine::AnimatorController;
using engine::AnimatorControllerLoader;
using engine::AnimatorParameterType;

namespace {

const std::string kRobotFile = std::string(SKYGUARD_CONTENT_DIR) + "/anim/robot_controllers.json";

// A minimal valid file; cases below break one value at a time.
std::string Minimal(const std::string& stateExtra = "", const std::string& transition = "",
                    const std::string& params = R"({"name": "On", "type": "bool"})") {
  // The arguments are pasted in as raw JSON. stateExtra follows the name of state "A", so it must
  // begin with a comma; transition and params land inside arrays and may hold several objects
  // separated by commas. "Sub.B" gives transitions a target that they can name by its short form
  // "B".
  return R"({"controllers": {"c": {"parameters": [)" + params +
         R"(], "layers": [{"name": "Base Layer", "states": [
           {"name": "A")" +
         stateExtra + R"(, "transitions": [)" + transition + R"(]},
           {"name": "Sub.B"}]}]}}})";
}

TEST(AnimLoader, ReadsStatesTransitionsEventsAndCurves) {
  // The events are listed late before early on purpose, because the order of the result is checked
  // below. The velocity curve refers to "Speed", so that parameter has to be declared as well.
  const auto set = AnimatorControllerLoader::Parse(
      Minimal(R"(, "tag": "T", "loop": false, "velocity": {"constant": [0, 0, 1],
                  "terms": [{"parameter": "Speed", "perUnit": [0, 0, 2]}]},
                  "events": [{"time": 0.7, "function": "Late"}, {"time": 0.2, "function": "Early"}])",
              R"({"to": "B", "conditions": [{"parameter": "On", "mode": "If"}], "duration": 0,
                  "exitTime": 0.5})",
              R"({"name": "On", "type": "bool", "default": true},
                 {"name": "Speed", "type": "float"})"),
      "mem.json");
  ASSERT_TRUE(set.ok()) << set.error;
  const auto c = set.Get("c");
  ASSERT_TRUE(c);
  // A bool default is kept as a number, so JSON true comes back as 1.
  EXPECT_EQ(c->FindParameter("On")->defaultValue, 1.f);
  const auto& a = c->layers[0].states[0];
  EXPECT_EQ(a.tag, "T");
  EXPECT_FALSE(a.loop);
  ASSERT_EQ(a.events.size(), 2u);
  EXPECT_EQ(a.events[0].function, "Early");  // sorted by time
  ASSERT_EQ(a.transitions.size(), 1u);
  EXPECT_TRUE(a.transitions[0].hasExitTime);
  EXPECT_FLOAT_EQ(a.transitions[0].exitTime, 0.5f);
  EXPECT_EQ(c->FindState(0, "Sub.B"), 1);
  engine::AnimatorParameterSet p;
  p.Set("Speed", 2.f);
  // The constant part plus the slope times the parameter: 1 + 2 * 2 = 5 on the z axis.
  EXPECT_FLOAT_EQ(a.velocity.Evaluate(p).z, 5.f);
}

// One input that must be refused. The mentions are searched as plain substrings, so the wording
// between them may change without breaking the test.
struct BadCase {
  const char* what;
  std::string text;
  std::vector<std::string> mentions;  // all must appear in the error
};

// Pins the quality of the error text: it has to lead a content author to the file, the entry and
// the field. Most faults sit inside an otherwise valid file, so the message can only come from the
// value under test.
TEST(AnimLoader, BadValuesNameFileEntryAndField) {
  // The misspelt "lenght" case shows that an unknown key is an error, not something skipped in
  // favour of the default. The cases on parameters check usage against declared type: Greater and
  // velocity terms are refused on a bool. The circle case must end with an error instead of
  // following "extends" for ever.
  const BadCase cases[] = {
      {"not JSON", "{", {"bad.json", "not valid JSON"}},
      {"no controllers", R"({"controllers": {}})", {"bad.json", "controllers"}},
      {"negative length", Minimal(R"(, "length": -1)"), {"bad.json", "state #0", "field 'length'"}},
      {"length typo", Minimal(R"(, "lenght": 2)"), {"controller 'c'", "'lenght'", "unknown"}},
      {"condition on unknown parameter",
       Minimal("", R"({"to": "B", "conditions": [{"parameter": "Nope", "mode": "If"}]})"),
       {"state 'A'", "transition #0", "'Nope'"}},
      {"Greater on a bool",
       Minimal("", R"({"to": "B", "conditions": [{"parameter": "On", "mode": "Greater"}]})"),
       {"conditions.mode", "'Greater'"}},
      {"unknown destination",
       Minimal("", R"({"to": "C", "conditions": [{"parameter": "On", "mode": "If"}]})"),
       {"field 'to'", "no state 'C'"}},
      {"transition that can never wait",
       Minimal("", R"({"to": "B"})"),
       {"field 'conditions'", "needs a condition or an exit time"}},
      {"event past the end",
       Minimal(R"(, "events": [{"time": 1.5, "function": "X"}])"),
       {"state 'A', event #0", "field 'time'", "between 0 and 1"}},
      {"event without function",
       Minimal(R"(, "events": [{"time": 0.5}])"),
       {"event #0", "field 'function'", "missing"}},
      {"bad parameter type",
       Minimal("", "", R"({"name": "On", "type": "double"})"),
       {"parameter 'On'", "field 'type'", "double"}},
      {"duplicate parameter",
       Minimal("", "", R"({"name": "On", "type": "bool"},
                                              {"name": "On", "type": "int"})"),
       {"parameter 'On'", "twice"}},
      {"curve on a bool",
       Minimal(R"(, "velocity": {"terms": [{"parameter": "On", "perUnit": [0, 0, 1]}]})"),
       {"velocity.terms.parameter", "'On'"}},
      {"extends a stranger",
       R"({"controllers": {"c": {"extends": "ghost"}}})",
       {"controller 'c'", "extends", "'ghost'"}},
      {"extends in a circle",
       R"({"controllers": {"a": {"extends": "b"}, "b": {"extends": "a"}}})",
       {"extends", "circle"}},
  };
  for (const BadCase& tc : cases) {
    // All cases share the same assertions, so the label is what tells a failing case from the
    // others.
    SCOPED_TRACE(tc.what);
    const auto set = AnimatorControllerLoader::Parse(tc.text, "bad.json");
    EXPECT_FALSE(set.ok());
    // One bad value refuses the whole file; a caller never receives a partly loaded set.
    EXPECT_TRUE(set.controllers.empty());
    for (const auto& m : tc.mentions) EXPECT_NE(set.error.find(m), std::string::npos) << set.error;
  }
}

TEST(AnimLoader, MissingFileIsAnErrorNotACrash) {
  // The failure comes back in the result, with the path in the message, so callers check ok() and
  // need no exception handler.
  const auto set = AnimatorControllerLoader::Load("/nonexistent/controllers.json");
  EXPECT_FALSE(set.ok());
  EXPECT_NE(set.error.find("/nonexistent/controllers.json"), std::string::npos);
}

TEST(AnimLoader, ExtendingControllerMergesStatesAndCanReplaceALayer) {
  // "merged" and "replaced" extend the same base and both redefine "Base Layer". Layers are
  // matched by name, and the "replace" flag decides whether the inherited states of that layer
  // stay.
  const auto set = AnimatorControllerLoader::Parse(R"({"controllers": {
    "base": {"parameters": [{"name": "On", "type": "bool"}],
             "layers": [{"name": "Base Layer", "states": [{"name": "A"}, {"name": "B"}]},
                        {"name": "Upper", "states": [{"name": "U"}]}]},
    "merged": {"extends": "base", "parameters": [{"name": "X", "type": "float"}],
               "layers": [{"name": "Base Layer", "states": [{"name": "B", "tag": "new"},
                                                            {"name": "C"}]}]},
    "replaced": {"extends": "base",
                 "layers": [{"name": "Base Layer", "replace": true, "states": [{"name": "Z"}]}]}
  }})",
                                                   "ext.json");
  ASSERT_TRUE(set.ok()) << set.error;
  const auto merged = set.Get("merged");
  EXPECT_TRUE(merged->FindParameter("On"));
  EXPECT_TRUE(merged->FindParameter("X"));
  // The base gives A and B. The child's B matches by name and takes effect at index 1, and C is
  // new, so the result is A, B, C.
  ASSERT_EQ(merged->layers[0].states.size(), 3u);
  EXPECT_EQ(merged->layers[0].states[1].tag, "new");
  // "Upper" is not mentioned by the child and is still inherited.
  EXPECT_EQ(merged->layers.size(), 2u);
  const auto replaced = set.Get("replaced");
  ASSERT_EQ(replaced->layers[0].states.size(), 1u);
  EXPECT_EQ(replaced->layers[0].states[0].path, "Z");
  // Replacing affects only the layer that carries the flag; the other base layer keeps its place
  // at index 1.
  EXPECT_EQ(replaced->layers[1].name, "Upper");
}

// The robot's controllers carry every parameter, state and tag the hero code relies on.
class AnimRobotControllers : public testsupport::EngineTest {
 protected:
  // The base SetUp has to be called explicitly, since this override hides it. A failed ASSERT here
  // keeps the test body from running, so the tests can use set_ without checking ok() again.
  void SetUp() override {
    EngineTest::SetUp();
    set_ = AnimatorControllerLoader::Load(kRobotFile);
    ASSERT_TRUE(set_.ok()) << set_.error;
  }
  engine::AnimatorControllerSet set_;
};

TEST_F(AnimRobotControllers, AllSixExistWithTheHeroParameters) {
  const char* names[] = {
      "baseC", "climb", "swim", "fly", "baseCWithPersonInHand", "flyWithPersonInHand"};
  // The spelling and case of these names matter, including the lower-case ones, because parameters
  // are looked up by string.
  const std::vector<std::string> bools = {
      "Grounded", "Jump",     "CanLand",   "Dance",     "Pull",       "Push",
      "Throw",    "StandUp",  "Balancing", "Evade_F",   "Evade_B",    "Evade_L",
      "Evade_R",  "WallRunL", "WallRunR",  "WallRunUp", "Walking",    "Sprinting",
      "Sneaking", "Attack1",  "Attack2",   "Sword",     "Bow",        "Rifle",
      "Pistol",   "Top",      "PickUp",    "block",     "shield_bool"};
  for (const char* n : names) {
    SCOPED_TRACE(n);
    const auto c = set_.Get(n);
    ASSERT_TRUE(c);
    for (const auto& b : bools) {
      const auto* p = c->FindParameter(b);
      // Fatal on purpose: the next line dereferences the pointer.
      ASSERT_TRUE(p) << b;
      EXPECT_EQ(p->type, AnimatorParameterType::Bool) << b;
    }
    EXPECT_EQ(c->FindParameter("AxisX")->type, AnimatorParameterType::Float);
    EXPECT_EQ(c->FindParameter("AxisY")->type, AnimatorParameterType::Float);
    EXPECT_EQ(c->FindParameter("RandomM")->type, AnimatorParameterType::Int);
    // Foot placement works on layer 1, the look-at on layer 2.
    ASSERT_GE(c->layers.size(), 3u);
    EXPECT_TRUE(c->layers[1].ikPass);
    EXPECT_TRUE(c->layers[2].ikPass);
    // FindState gives an index, or -1 when there is no such state, so zero is a valid hit.
    EXPECT_GE(c->FindState(0, "pdeath"), 0);
  }
}

TEST_F(AnimRobotControllers, GroundControllerHasTheNamedStatesAndTags) {
  const auto c = set_.Get("baseC");
  // A state may be named with its layer in front, as in "Base Layer.MoveTree", or by its path
  // alone, as in "Jump". Several states share a tag, for example the three wall runs, so a single
  // IsTag check covers the group.
  const std::pair<const char*, const char*> states[] = {{"Base Layer.MoveTree", "MoveTree"},
                                                        {"WallRun.RunL", "WallRun"},
                                                        {"WallRun.RunR", "WallRun"},
                                                        {"WallRun.RunUp", "WallRun"},
                                                        {"WalkTree.TreeW", "MoveTree"},
                                                        {"SprintTree.TreeS", "MoveTree"},
                                                        {"SneakTree.TreeSn", "MoveTree"},
                                                        {"PunchCombo.Punch1", "Attack"},
                                                        {"PunchCombo.Punch2", "Attack"},
                                                        {"KickCombo.Kick1", "Attack"},
                                                        {"KickCombo.Kick2", "Attack"},
                                                        {"Jump", "Jump"},
                                                        {"Land", "Land"},
                                                        {"Dance.Dance1", "Dance"},
                                                        {"Action.Pull", "Action"},
                                                        {"StandUp", "StandUp"},
                                                        {"Evade.EvadeF", "Evade"},
                                                        {"Fall", "Fall"},
                                                        {"Block_Animation", "Block"},
                                                        {"shield_animation", "Shield"},
                                                        {"PickUp", "PickUp"}};
  for (const auto& [name, tag] : states) {
    SCOPED_TRACE(name);
    const int i = c->FindState(0, name);
    // Must stop here on -1, which would turn into a huge index after the cast below.
    ASSERT_GE(i, 0);
    EXPECT_EQ(c->layers[0].states[static_cast<std::size_t>(i)].tag, tag);
  }
}

// Receives the robot's animation events, as the hero vitals do.
class RobotEvents : public engine::Component {
 public:
  // Each name has to match the function name written in the clip's event; the C++ method names may
  // differ from it, as they do here.
  void Awake() override {
    Expose("SwitchPersonInHand", &RobotEvents::Switch);
    Expose("HasPickedUp", &RobotEvents::Picked);
    Expose("pickupAnimHandler", &RobotEvents::End);
    Expose("HandleLandingEffect", &RobotEvents::Landed);
  }
  void Switch() { log.push_back("SwitchPersonInHand"); }
  void Picked() { log.push_back("HasPickedUp"); }
  // Swaps the controller from inside an event, while the animator is still advancing. PickUp is
  // cleared first because parameters with the same name and type keep their value across a swap,
  // so the new controller would otherwise begin with it still set.
  void End() {
    log.push_back("pickupAnimHandler");
    auto* a = Get<engine::Animator>();
    a->SetBool("PickUp", false);
    a->SetController(carry);
  }
  void Landed() { log.push_back("HandleLandingEffect"); }
  std::vector<std::string> log;
  // Has to be assigned before the pick-up clip reaches the event that calls End.
  std::shared_ptr<const AnimatorController> carry;
};

TEST_F(AnimRobotControllers, PickUpClipCallsItsEventsInOrderAndEndsInTheCarryController) {
  engine::SceneObject& robot = engine::Scene::Create("robot");
  auto& a = robot.Add<engine::Animator>();
  auto& rx = robot.Add<RobotEvents>();
  rx.carry = set_.Get("baseCWithPersonInHand");
  a.SetController(set_.Get("baseC"));
  Frames(10);
  a.SetBool("PickUp", true);
  // Frames run at 60 per second, so this gives the clip four seconds to play through and the new
  // controller time to settle.
  Frames(60 * 4);
  // Comparing the whole log checks order and count together; a repeated or extra event fails as
  // well.
  EXPECT_EQ(rx.log,
            (std::vector<std::string>{"SwitchPersonInHand", "HasPickedUp", "pickupAnimHandler"}));
  EXPECT_EQ(a.runtimeAnimatorController(), rx.carry);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("MoveTree"));
}

TEST_F(AnimRobotControllers, LandingAfterAFallCallsTheLandingEffectOnce) {
  engine::SceneObject& robot = engine::Scene::Create("robot");
  auto& a = robot.Add<engine::Animator>();
  auto& rx = robot.Add<RobotEvents>();
  a.SetController(set_.Get("baseC"));
  // Set before the first frame, so the robot leaves the ground state at once and is in the air by
  // the check below.
  a.SetBool("Grounded", false);
  a.SetBool("CanLand", true);
  Frames(30);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Jump"));
  a.SetBool("Grounded", true);
  Frames(90);
  // A single entry after 1.5 seconds shows that the effect does not repeat while Grounded stays
  // true.
  EXPECT_EQ(rx.log, std::vector<std::string>{"HandleLandingEffect"});
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("MoveTree"));
}

}  // namespace
