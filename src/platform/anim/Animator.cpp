/*
 * Runs a layered state machine described by a shared controller. Game code sets parameters;
 * Advance then moves each layer's state clock, fires the animation events it passed, starts or
 * finishes transitions, and ends with root motion and the IK callbacks. Parameters are shared by
 * the layers, while state, time and transition are kept per layer. Events and callbacks run game
 * code that may replace the controller or disable the animator, so SetController raises
 * generation_ and the walk compares it after such calls before it touches layer data again.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <typeindex>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SafeCall.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enumerators; the switch has no default case.
  return "?";
}

// Critically damped approach to a target (the classic closed-form spring step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smoothing time is tiny.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.f) == (out > target)) {
    // The velocity goes too, or the next step would start with the speed that carried the value
    // past the target.
    out = target;
    velocity = 0.f;
  }
  return out;
}

// Turns NaN and infinity into 0, so that one bad input does not spread through parameters, weights
// and clocks.
float Finite(float v) { return std::isfinite(v) ? v : 0.f; }

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() { Engine::Get().System<AnimationSystem>().Add(*this); }

// Layer states, times and parameters are left alone, so an animator that is enabled again resumes
// where it stopped, unlike the clip player in Animation.
void Animator::OnDisable() {
  if (auto* sys = Engine::Get().FindSystem<AnimationSystem>()) sys->Remove(*this);
}

// Swaps the controller and restarts its layers from their default states. A parameter that exists
// in both controllers with the same type keeps its value and damping velocity; the others take the
// new defaults. A null controller leaves no parameters and no layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Tells an Advance or FireEvents further up the call stack that its layer data is stale.
  ++generation_;
  AnimatorParameterSet kept;
  std::map<std::string, float, std::less<>> keptVelocity;
  if (controller) {
    for (const AnimatorParameter& p : controller->parameters) {
      // The old controller is still needed for this type check, so the new sets are built aside
      // and moved in after the loop.
      const AnimatorParameter* old = controller_ ? controller_->FindParameter(p.name) : nullptr;
      if (old && old->type == p.type && params_.Has(p.name)) {
        kept.Set(p.name, params_.Get(p.name));
        auto v = dampVelocity_.find(p.name);
        if (v != dampVelocity_.end()) keptVelocity.emplace(p.name, v->second);
      } else {
        float d = p.defaultValue;
        // Values of every type are stored as floats, so a default is brought to the form its
        // setter would store: 2.6 becomes 3 for an int, and 0.5 becomes 1 for a bool or trigger.
        if (p.type == AnimatorParameterType::Int) d = std::round(d);
        if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
          d = d != 0.f ? 1.f : 0.f;
        kept.Set(p.name, d);
      }
    }
  }
  controller_ = std::move(controller);
  params_ = std::move(kept);
  dampVelocity_ = std::move(keptVelocity);
  ResetLayers();
}

// Rebuilds the runtime entries to match the controller's layers one to one. The accessors rely on
// this: an index below layerCount() is valid in both lists and implies a controller.
void Animator::ResetLayers() {
  layers_.clear();
  if (!controller_) return;
  layers_.resize(controller_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerRuntime& l = layers_[i];
    l.state = controller_->DefaultState(static_cast<int>(i));
    l.weight = i == 0 ? 1.f : controller_->layers[i].defaultWeight;
  }
}

// Setters and getters tend to run each frame, so a key that has already been reported stays quiet.
void Animator::WarnOnce(const std::string& key, const std::string& line) const {
  if (warned_.insert(key).second) Log::Warning(line);
}

// The gate that typed setters and getters pass through: it returns the controller's definition of
// the parameter, or null after a warning when there is no controller, no such name or an unfitting
// type. Setters then do nothing and getters return zero or false.
const AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type,
                                         const char* op) const {
  auto who = [this] { return "Animator on '" + gameObject().name() + "'"; };
  if (!controller_) {
    WarnOnce("nocontroller",
             who() + ": " + op + "(\"" + std::string(name) + "\") without a controller");
    return nullptr;
  }
  const AnimatorParameter* p = controller_->FindParameter(name);
  if (!p) {
    WarnOnce(controller_->name + "/missing/" + std::string(name),
             who() + ": parameter '" + std::string(name) + "' does not exist in controller '" +
                 controller_->name + "'");
    return nullptr;
  }
  const bool boolish =
      type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  const bool pBoolish =
      p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
  // A bool call on a trigger (and the reverse) is allowed: both are a set/clear flag.
  if (p->type != type && !(boolish && pBoolish)) {
    // The operation is part of the key, so SetInt and GetInt on the same float parameter are each
    // reported once.
    WarnOnce(controller_->name + "/type/" + std::string(name) + "/" + op,
             who() + ": " + op + "(\"" + std::string(name) + "\") on a " + TypeName(p->type) +
                 " parameter");
    return nullptr;
  }
  return p;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const auto* p = Param(name, AnimatorParameterType::Bool, "SetBool"))
    params_.Set(p->name, value ? 1.f : 0.f);
}

// The value is held as a float, which is exact for whole numbers up to 16777216 in size; GetInt
// rounds it back.
void Animator::SetInt(std::string_view name, int value) {
  if (const auto* p = Param(name, AnimatorParameterType::Int, "SetInt"))
    params_.Set(p->name, static_cast<float>(value));
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const auto* p = Param(name, AnimatorParameterType::Float, "SetFloat")) {
    params_.Set(p->name, Finite(value));
    // A direct set ends the damping, so a later damped call starts from rest.
    dampVelocity_.erase(p->name);
  }
}

// Moves the parameter part of the way to the value on each call, keeping the velocity per
// parameter between calls. It must therefore be called repeatedly, with the time since the last
// call; a single call does not reach the target unless dampTime is zero or less.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const auto* p = Param(name, AnimatorParameterType::Float, "SetFloat");
  if (!p) return;
  value = Finite(value);
  if (dampTime <= 0.f) {
    params_.Set(p->name, value);
    dampVelocity_.erase(p->name);
    return;
  }
  // Without a usable time step the parameter and its velocity stay as they are.
  if (!(deltaTime > 0.f) || !std::isfinite(deltaTime)) return;
  float& vel = dampVelocity_[p->name];
  params_.Set(p->name, SmoothDamp(params_.Get(p->name), value, vel, dampTime, deltaTime));
}

// The flag stays set until a transition that tests it starts, or until it is cleared by
// ResetTrigger or SetBool.
void Animator::SetTrigger(std::string_view name) {
  if (const auto* p = Param(name, AnimatorParameterType::Trigger, "SetTrigger"))
    params_.Set(p->name, 1.f);
}

void Animator::ResetTrigger(std::string_view name) {
  if (const auto* p = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"))
    params_.Set(p->name, 0.f);
}

bool Animator::GetBool(std::string_view name) const {
  const auto* p = Param(name, AnimatorParameterType::Bool, "GetBool");
  return p && params_.Get(p->name) != 0.f;
}

int Animator::GetInt(std::string_view name) const {
  const auto* p = Param(name, AnimatorParameterType::Int, "GetInt");
  return p ? static_cast<int>(std::lround(params_.Get(p->name))) : 0;
}

float Animator::GetFloat(std::string_view name) const {
  const auto* p = Param(name, AnimatorParameterType::Float, "GetFloat");
  return p ? params_.Get(p->name) : 0.f;
}

// Asks without a warning, for callers that do not know which controller is in use.
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) != nullptr;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    WarnOnce("layer/" + std::to_string(layer),
             "Animator on '" + gameObject().name() + "': no layer " + std::to_string(layer));
    return;
  }
  // The base layer always plays at full weight.
  if (layer == 0) return;
  // A NaN weight becomes 0. The weight does not gate the state machine: Advance steps a layer of
  // weight 0 like the others.
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(Finite(weight), 0.f, 1.f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRuntime& l = layers_[static_cast<std::size_t>(layer)];
  if (l.state < 0) return {};
  const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(layer)];
  const AnimatorState& s = def.states[static_cast<std::size_t>(l.state)];
  // The reported speed combines the animator's own speed with the state's, including its speed
  // parameter.
  return AnimatorStateInfo(&s, def.name, l.time, speed_ * StateSpeed(s));
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRuntime& l = layers_[static_cast<std::size_t>(layer)];
  if (l.next < 0) return {};
  const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(layer)];
  const AnimatorState& s = def.states[static_cast<std::size_t>(l.next)];
  return AnimatorStateInfo(&s, def.name, l.nextTime, speed_ * StateSpeed(s));
}

// Gives the blend share of the incoming state: 0.1 s into a 0.4 s transition is 0.25. Without a
// transition it is 0.
float Animator::GetTransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0.f;
  const LayerRuntime& l = layers_[static_cast<std::size_t>(layer)];
  if (l.transitionDuration <= 0.f) return 1.f;
  return std::clamp(l.transitionElapsed / l.transitionDuration, 0.f, 1.f);
}

Animator::LayerPlayback Animator::Playback(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRuntime& l = layers_[static_cast<std::size_t>(layer)];
  return {l.state, l.time, l.next, l.nextTime, GetTransitionProgress(layer)};
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  return layers_[static_cast<std::size_t>(layer)].next >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  CrossFade(stateName, 0.f, layer, normalizedTime);
}

// Switches to a state at once, or blends to it over duration seconds, which Advance counts in time
// scaled by the animator's speed. A negative layer searches the layers in order and takes the
// first that has the state. Unknown names warn and change nothing.
void Animator::CrossFade(std::string_view stateName, float duration, int layer,
                         float normalizedTime) {
  if (!controller_) {
    WarnOnce("nocontroller", "Animator on '" + gameObject().name() + "': Play(\"" +
                                 std::string(stateName) + "\") without a controller");
    return;
  }
  int target = -1;
  int foundLayer = -1;
  for (int i = 0; i < layerCount(); ++i) {
    if (layer >= 0 && i != layer) continue;
    target = controller_->FindState(i, stateName);
    if (target >= 0) {
      foundLayer = i;
      break;
    }
  }
  if (target < 0) {
    WarnOnce(controller_->name + "/state/" + std::string(stateName),
             "Animator on '" + gameObject().name() + "': no state '" + std::string(stateName) +
                 "' in controller '" + controller_->name + "'");
    return;
  }
  LayerRuntime& l = layers_[static_cast<std::size_t>(foundLayer)];
  // Counts as already there only when no blend is leaving the state.
  const bool already = l.next < 0 && l.state == target;
  float start = normalizedTime;
  // A negative or NaN time means no explicit start: a state that already plays keeps its time,
  // another begins at 0. Passing 0 therefore restarts the current state, while a negative time
  // lets it run on.
  if (!(start >= 0.f)) start = already ? l.time : 0.f;
  if (duration > 0.f && !already) {
    // The current state stays as the source of the blend. If another blend was running, its
    // incoming state is replaced and the elapsed time starts again.
    l.next = target;
    l.nextTime = start;
    l.transitionElapsed = 0.f;
    l.transitionDuration = duration;
  } else {
    l.state = target;
    l.time = start;
    l.next = -1;
  }
}

// Uses the scaled step of the last Advance. That step is 0 when the walk ended early or time stood
// still, which gives zero instead of a division by zero.
glm::vec3 Animator::velocity() const {
  return lastDt_ > 0.f ? deltaPosition_ / lastDt_ : glm::vec3(0.f);
}

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
  // The goal indexes the array directly, so it must be a real enumerator. The IK setters only
  // store values for the getters to hand out.
  ik_[static_cast<std::size_t>(goal)].position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  ik_[static_cast<std::size_t>(goal)].positionWeight = std::clamp(Finite(weight), 0.f, 1.f);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
  ik_[static_cast<std::size_t>(goal)].rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  ik_[static_cast<std::size_t>(goal)].rotationWeight = std::clamp(Finite(weight), 0.f, 1.f);
}
glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
  return ik_[static_cast<std::size_t>(goal)].position;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  return ik_[static_cast<std::size_t>(goal)].positionWeight;
}
glm::quat Animator::GetIKRotation(AvatarIKGoal goal) const {
  return ik_[static_cast<std::size_t>(goal)].rotation;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  return ik_[static_cast<std::size_t>(goal)].rotationWeight;
}

void Animator::SetLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
  auto c = [](float v) { return std::clamp(Finite(v), 0.f, 1.f); };
  lookAt_ = LookAtWeights{c(weight), c(body), c(head), c(eyes), c(clamp)};
}

// The animator's own object is tried before its descendants; null when neither has the name.
Transform* Animator::GetBoneTransform(std::string_view boneName) const {
  SceneObject& self = gameObject();
  if (self.name() == boneName) return &self.transform();
  SceneObject* bone = self.FindDescendant(boneName);
  return bone ? &bone->transform() : nullptr;
}

// A state's speed can be scaled by a parameter: speed 2 with a parameter at 0.5 gives 1. A result
// that is not finite stops the state instead of spoiling its clock.
float Animator::StateSpeed(const AnimatorState& s) const {
  float v = s.speed;
  if (!s.speedParameter.empty()) v *= params_.Get(s.speedParameter);
  return Finite(v);
}

// The conditions are joined by "and", so an empty list holds at once and leaves the exit time as
// the only gate.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const float v = params_.Get(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v != 0.f;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v == 0.f;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Exact comparison suits int parameters, which are stored as whole floats.
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears just the triggers this transition tests. Layers share the parameters and are walked in
// order, so a trigger used up by one layer is no longer seen by later layers in the same Advance.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter* p = controller_->FindParameter(c.parameter);
    if (p && p->type == AnimatorParameterType::Trigger) params_.Set(p->name, 0.f);
  }
}

bool Animator::StartTransition(int layer, const AnimatorTransition& t) {
  // Looked up before the triggers are consumed, so a transition with an unknown destination leaves
  // them set for the next candidate.
  const int dest = controller_->FindState(layer, t.destination);
  if (dest < 0) {
    WarnOnce(controller_->name + "/dest/" + t.destination,
             "Animator on '" + gameObject().name() + "': transition to unknown state '" +
                 t.destination + "' in controller '" + controller_->name + "'");
    return false;
  }
  ConsumeTriggers(t);
  LayerRuntime& l = layers_[static_cast<std::size_t>(layer)];
  // A transition without duration jumps straight to the destination; otherwise both states run
  // until Advance completes the blend.
  if (t.duration <= 0.f) {
    l.state = dest;
    l.time = t.offset;
    l.next = -1;
  } else {
    l.next = dest;
    l.nextTime = t.offset;
    l.transitionElapsed = 0.f;
    l.transitionDuration = t.duration;
  }
  return true;
}

void Animator::SendEvent(const std::string& function) {
  if (!gameObject().SendMessage(function))
    WarnOnce("event/" + function, "Animator on '" + gameObject().name() + "': animation event '" +
                                      function + "' has no receiver");
}

// Sends the events between two normalized times in time order. Returns false when a receiver
// replaced the controller or disabled the animator, and the caller must then stop its walk. A
// clock that stands still or runs backwards sends none.
bool Animator::FireEvents(const AnimatorState& s, float from, float to) {
  if (s.events.empty() || !(to > from)) return true;
  const unsigned gen = generation_;
  // Copy first: an event may swap the controller and free this state.
  std::vector<std::pair<float, std::string>> due;
  // The whole part of a looping clock counts finished passes, so a long step can cover several. A
  // state that does not loop looks at pass 0 only, and its events do not repeat as the clock runs
  // on past 1.
  const long firstLoop = s.loop ? static_cast<long>(std::floor(from)) : 0;
  const long lastLoop = s.loop ? static_cast<long>(std::floor(to)) : 0;
  // The limit of 1000 passes bounds the work for a huge step over a very short state.
  for (long k = firstLoop; k <= lastLoop && k - firstLoop < 1000; ++k)
    for (const AnimationEventDef& e : s.events) {
      const float at = static_cast<float>(k) + e.normalizedTime;
      // The start is included and the end is not, so an event on the border between two steps is
      // sent once. Stepping a loop from 0.9 to 2.1 sends an event at 0 twice, for 1.0 and 2.0, and
      // one at 0.5 once, for 1.5.
      if (from <= at && at < to) due.emplace_back(at, e.function);
    }
  // A stable sort keeps events with equal times in the order they were defined.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, fn] : due) {
    SendEvent(fn);
    if (generation_ != gen || !isActiveAndEnabled()) return false;
  }
  return true;
}

// Moves a normalized clock and sends the events it passed. Callers pass a local copy of the time,
// since an event may rebuild layers_ and leave a reference into it dangling.
bool Animator::AdvanceState(int layer, int state, float& time, float dt) {
  const AnimatorState& s =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  const float from = time;
  // Seconds become a fraction of the state's length: 0.1 s at speed 1 in a 2 s state adds 0.05.
  // The clock is not wrapped, because exit times and event passes need its whole part.
  time += dt * StateSpeed(s) / std::max(s.length, 1e-4f);
  return FireEvents(s, from, time);
}

namespace {
bool ExitTimeReached(const AnimatorState& s, const AnimatorTransition& t, float time) {
  if (!t.hasExitTime) return true;
  // Below 1, the exit time of a looping state is a point within each pass: with 0.75, a clock at
  // 3.8 qualifies and one at 3.5 does not. From 1 up it counts passes in total, so 2 waits for two
  // full ones.
  if (s.loop && t.exitTime < 1.f) return time - std::floor(time) >= t.exitTime;
  return time >= t.exitTime;
}
}  // namespace

void Animator::Advance(float dt) {
  // Cleared first, so that an early return leaves no motion from the previous frame behind.
  deltaPosition_ = glm::vec3(0.f);
  deltaRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
  lastDt_ = 0.f;
  if (!controller_ || layers_.empty()) return;
  // A negative animator speed holds the clocks still instead of reversing them. A zero step still
  // tests transitions and calls the move and IK handlers.
  dt = std::max(0.f, Finite(dt * speed_));
  const unsigned gen = generation_;
  // Keep the controller alive even if an event swaps it out mid-walk.
  const std::shared_ptr<const AnimatorController> ctrl = controller_;

  for (int i = 0; i < static_cast<int>(ctrl->layers.size()); ++i) {
    // A layer without a valid state has nothing to step.
    if (layers_[static_cast<std::size_t>(i)].state < 0) continue;
    {
      LayerRuntime& l = layers_[static_cast<std::size_t>(i)];
      const int state = l.state;
      float t = l.time;
      const bool ok = AdvanceState(i, state, t, dt);
      // After a swap, layers_ belongs to the new controller and may be shorter, so the old time
      // must not be written into it.
      if (generation_ != gen) return;
      layers_[static_cast<std::size_t>(i)].time = t;
      // The animator was disabled by an event; the time reached is kept and the rest of the walk
      // is dropped.
      if (!ok) return;
    }
    if (layers_[static_cast<std::size_t>(i)].next >= 0) {
      LayerRuntime& l = layers_[static_cast<std::size_t>(i)];
      const int next = l.next;
      float t = l.nextTime;
      // The incoming state runs its own clock and sends its own events during the blend, next to
      // those of the outgoing state.
      const bool ok = AdvanceState(i, next, t, dt);
      if (generation_ != gen) return;
      LayerRuntime& after = layers_[static_cast<std::size_t>(i)];
      after.nextTime = t;
      if (!ok) return;
      after.transitionElapsed += dt;
      if (after.transitionElapsed >= after.transitionDuration) {
        // The incoming state becomes current with the time it has already played, so its motion
        // goes on without a jump.
        after.state = after.next;
        after.time = after.nextTime;
        after.next = -1;
      }
      continue;  // no new transition starts while one runs
    }
    // Any-state transitions first, then the state's own, in order; the first that holds wins.
    const AnimatorLayer& def = ctrl->layers[static_cast<std::size_t>(i)];
    LayerRuntime& l = layers_[static_cast<std::size_t>(i)];
    const AnimatorState& cur = def.states[static_cast<std::size_t>(l.state)];
    bool started = false;
    for (const AnimatorTransition& t : def.anyStateTransitions) {
      // Without this test, an any-state transition whose condition stays true would restart its
      // own destination again and again.
      if (!t.canTransitionToSelf && ctrl->FindState(i, t.destination) == l.state) continue;
      if (ExitTimeReached(cur, t, l.time) && ConditionsHold(t)) {
        // False means the destination is unknown, and the search goes on with the next transition.
        started = StartTransition(i, t);
        if (started) break;
      }
    }
    // An any-state transition may already have changed the layer's state, so the transitions of
    // cur must not be tried after it.
    if (!started)
      for (const AnimatorTransition& t : cur.transitions)
        if (ExitTimeReached(cur, t, l.time) && ConditionsHold(t) && StartTransition(i, t)) break;
  }

  // Set only once the layers have been walked in full, so velocity() reads zero after an
  // interrupted walk.
  lastDt_ = dt;
  RootMotion(dt);
  // A move handler may have replaced the controller, even with none, and RunIK reads controller_
  // directly.
  if (generation_ != gen) return;
  RunIK();
}

// Works out the step's movement from the base layer alone, blending the two states' velocities
// during a transition, then offers it to the handlers or applies it.
void Animator::RootMotion(float dt) {
  const LayerRuntime& l = layers_[0];
  if (l.state < 0) return;
  const AnimatorLayer& def = controller_->layers[0];
  auto motion = [&](int index, glm::vec3& lin, glm::vec3& ang) {
    const AnimatorState& s = def.states[static_cast<std::size_t>(index)];
    const float sp = StateSpeed(s);
    lin = s.velocity.Evaluate(params_) * sp;
    ang = s.angularVelocity.Evaluate(params_) * sp;
  };
  glm::vec3 lin, ang;
  motion(l.state, lin, ang);
  if (l.next >= 0) {
    glm::vec3 lin2, ang2;
    motion(l.next, lin2, ang2);
    const float w =
        std::clamp(l.transitionElapsed / std::max(l.transitionDuration, 1e-6f), 0.f, 1.f);
    // A quarter of the way through a blend from 2 to 6 units per second, the speed is 3.
    lin = glm::mix(lin, lin2, w);
    ang = glm::mix(ang, ang2, w);
  }
  Transform& tr = transform();
  // State velocities are relative to the object, so the step is turned by its current rotation to
  // give a world offset.
  deltaPosition_ = tr.rotation() * (lin * dt);
  deltaRotation_ = Transform::FromEuler(ang * dt);

  // Root motion goes to whoever handles OnAnimatorMove; only when nobody does is it applied.
  bool handled = false;
  SceneObject& obj = gameObject();
  const unsigned gen = generation_;
  // Goes by index and reads the size again each time, since a handler may add or remove
  // components.
  for (std::size_t i = 0; i < obj.components().size(); ++i) {
    Component& c = *obj.components()[i];
    if (&c == this || !c.handlesAnimatorMove()) continue;
    // Set before the enabled check: a disabled handler still claims the motion, which is then not
    // applied here.
    handled = true;
    if (c.isActiveAndEnabled()) SafeCall(c, "OnAnimatorMove", [&] { c.OnAnimatorMove(); });
    if (generation_ != gen) return;
  }
  if (!handled && applyRootMotion_) {
    tr.SetPosition(tr.position() + deltaPosition_);
    tr.SetRotation(tr.rotation() * deltaRotation_);
  }
}

// Calls the IK handlers on the animator's object once for each layer that asks for a pass, after
// the states and root motion are settled for the frame.
void Animator::RunIK() {
  const unsigned gen = generation_;
  SceneObject& obj = gameObject();
  for (std::size_t layer = 0; layer < controller_->layers.size(); ++layer) {
    if (!controller_->layers[layer].ikPass) continue;
    // Taken again for each pass, and after root motion, so it matches where the object stands now.
    bodyPosition_ = transform().position();
    for (std::size_t i = 0; i < obj.components().size(); ++i) {
      Component& c = *obj.components()[i];
      if (&c == this || !c.isActiveAndEnabled()) continue;
      SafeCall(c, "OnAnimatorIK", [&] { c.OnAnimatorIK(static_cast<int>(layer)); });
      // A handler may have left controller_ null or with fewer layers, and the outer loop would
      // read it next.
      if (generation_ != gen || !isActiveAndEnabled()) return;
    }
  }
}

}  // namespace engine
