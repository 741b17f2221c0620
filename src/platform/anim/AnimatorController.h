#pragma once
// An animator controller as plain data: parameters with defaults, layers with weights, states
// (names, tags, length, loop, speed, root motion, events) and the transitions between them.
// Controllers are content: built in code for tests or read by AnimatorControllerLoader, then
// shared read-only by every Animator that plays them.
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  // The default, read as the parameter's type (a bool or trigger is set when non-zero).
  float defaultValue = 0.f;
};

// The values of a controller's parameters while it plays; root-motion curves read them.
class AnimatorParameterSet {
 public:
  float Get(std::string_view name) const;  // 0 for an unknown name; bools read 0 or 1
  bool Has(std::string_view name) const;
  void Set(const std::string& name, float value) { values_[name] = value; }

 private:
  std::map<std::string, float, std::less<>> values_;
};

enum class AnimatorConditionMode {
  If,        // bool or trigger set
  IfNot,     // bool clear
  Greater,   // float or int above threshold
  Less,      // float or int below threshold
  Equals,    // int equal to threshold
  NotEqual,  // int different from threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.f;
};

struct AnimatorTransition {
  // Short, partial ("WallRun.RunL") or full ("Base Layer.WallRun.RunL") name of the target.
  std::string destination;
  // All must hold. Triggers used here are consumed when the transition starts.
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;  // seconds of cross-fade; 0 switches at once
  float offset = 0.f;      // normalised time at which the destination starts
  bool hasExitTime = false;
  float exitTime = 1.f;  // normalised; below 1 on a looping state it is checked every loop
  // Any-state transitions only: whether they may restart the state already playing.
  bool canTransitionToSelf = false;
};

// A linear function of the parameters: constant + sum of parameter value x perUnit. Enough for
// locomotion driven by the stick floats ("AxisX", "AxisY").
struct MotionCurve {
  struct Term {
    std::string parameter;
    glm::vec3 perUnit{0.f};
  };
  glm::vec3 constant{0.f};
  std::vector<Term> terms;
  glm::vec3 Evaluate(const AnimatorParameterSet& p) const;
  bool IsZero() const;
};

struct AnimationEventDef {
  float normalizedTime = 0.f;  // 0..1 within one loop of the state
  std::string function;        // method exposed by a component of the animated object
};

struct AnimatorState {
  // Path inside its layer: "Locomotion" or "WallRun.RunL" (sub-machine "WallRun", state "RunL").
  std::string path;
  std::string tag;
  float length = 1.f;  // seconds at speed 1
  bool loop = true;
  float speed = 1.f;
  std::string speedParameter;  // optional float multiplying speed
  // Root motion in the object's local space, per second of playback (units and degrees).
  MotionCurve velocity;
  MotionCurve angularVelocity;
  std::vector<AnimationEventDef> events;
  std::vector<AnimatorTransition> transitions;

  // "Base Layer.WallRun.RunL" for layer "Base Layer".
  std::string FullName(const std::string& layerName) const { return layerName + "." + path; }
  // The last segment of the path: "RunL".
  std::string ShortName() const;
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  float defaultWeight = 1.f;
  bool ikPass = false;       // OnAnimatorIK(layer) is called for this layer
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  const AnimatorParameter* FindParameter(std::string_view name) const;
  // Index of the state in layer whose short, partial or full name is name; -1 if none.
  int FindState(int layer, std::string_view name) const;
  int DefaultState(int layer) const;
  // Whether name denotes this state: its short name, its full name or any dot-aligned tail.
  static bool NameMatches(const AnimatorState& s, const std::string& layerName,
                          std::string_view name);
};

}  // namespace engine
