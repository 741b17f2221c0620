/*
 * Turns JSON text into a set of ready-to-share animator controllers, or into one error text and no
 * controllers at all. Load reads the file and hands its bytes to Parse, which takes each named
 * controller in turn: Flatten first resolves "extends" on the raw JSON, then a fresh Builder
 * checks the merged result and converts it. The Builder works in two passes, first parameters,
 * layers and states, then whatever refers to them by name. Any bad value throws BadValue from the
 * point where it is found, carrying a Where that says which entry and field were wrong, and Parse
 * catches it.
 */
#include "platform/anim/AnimatorControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/core/BoundedFile.h"
#include "platform/core/BoundedJson.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the loader only; Parse turns it into the result's error text.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where we are, for messages: "controller 'baseC', state 'Base Layer.Jump'".
struct Where {
  std::string file;
  // Callers start with an index such as "parameter #2" and swap in the name as soon as it has been
  // read, so a missing or empty name can still be located.
  std::string entry;
  // Because this never returns, the checks that call it need no else branch, and ParamType can end
  // with it without returning a value. A message reads like "a.json: controller 'baseC', field
  // 'layers': needs at least one layer".
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw BadValue(file + ": " + entry + ", field '" + field + "': " + what);
  }
};

// Rejects misspelt keys, which would otherwise be ignored and leave a default in force. The caller
// must already have checked that obj is an object, since it.key() throws on a list.
void CheckKeys(const json& obj, const Where& w, std::initializer_list<const char*> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) w.Fail(it.key(), "unknown field");
  }
}

// Null means the key is absent. A key written as JSON null still gives a pointer, so the readers
// below reject it as the wrong type instead of using their fallback. The pointer refers into obj
// and lives only as long as it does.
const json* Field(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// A required string must be present and non-empty; an optional one may be empty, which callers
// treat the same as absent.
std::string String(const json& obj, const char* key, const Where& w, bool required,
                   std::string fallback = {}) {
  const json* v = Field(obj, key);
  if (!v) {
    if (required) w.Fail(key, "missing");
    return fallback;
  }
  if (!v->is_string()) w.Fail(key, "must be a string");
  std::string s = v->get<std::string>();
  if (required && s.empty()) w.Fail(key, "must not be empty");
  return s;
}

// The limits are inclusive and apply only to a value that is present; the fallback is returned
// unchecked.
float Number(const json& obj, const char* key, const Where& w, float fallback, float min,
             float max) {
  const json* v = Field(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) w.Fail(key, "must be a number");
  // The range is checked as a double, before narrowing, so a value too large for a float is
  // reported rather than converted.
  const double d = v->get<double>();
  if (!std::isfinite(d)) w.Fail(key, "must be finite");
  if (d < min || d > max) {
    std::ostringstream os;
    os << "must be between " << min << " and " << max << ", is " << d;
    w.Fail(key, os.str());
  }
  return static_cast<float>(d);
}

bool Bool(const json& obj, const char* key, const Where& w, bool fallback) {
  const json* v = Field(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) w.Fail(key, "must be true or false");
  return v->get<bool>();
}

const json& Array(const json& obj, const char* key, const Where& w) {
  // The function returns a reference, so the empty list for an absent key has to outlive the call.
  static const json empty = json::array();
  const json* v = Field(obj, key);
  if (!v) return empty;
  if (!v->is_array()) w.Fail(key, "must be a list");
  return *v;
}

glm::vec3 Vec3(const json& v, const char* key, const Where& w) {
  if (!v.is_array() || v.size() != 3) w.Fail(key, "must be a list of three numbers");
  glm::vec3 out{0.f};
  for (int i = 0; i < 3; ++i) {
    const json& e = v[static_cast<std::size_t>(i)];
    // A velocity or offset beyond a float's range would silently become infinity.
    if (!e.is_number() || !std::isfinite(e.get<double>()) || std::abs(e.get<double>()) > 1e6)
      w.Fail(key, "must be a list of three numbers from -1e6 to 1e6");
    out[i] = e.get<float>();
  }
  return out;
}

// Limit for parameter defaults and condition thresholds. A float holds every whole number up to
// this size exactly, so the whole-number test on int defaults is not upset by rounding.
constexpr float kBig = 1e6f;

AnimatorParameterType ParamType(const json& obj, const Where& w) {
  const std::string t = String(obj, "type", w, true);
  if (t == "float") return AnimatorParameterType::Float;
  if (t == "int") return AnimatorParameterType::Int;
  if (t == "bool") return AnimatorParameterType::Bool;
  if (t == "trigger") return AnimatorParameterType::Trigger;
  w.Fail("type", "must be float, int, bool or trigger, is '" + t + "'");
}

// Converts one flattened controller. Build moves the result out at the end, so an instance serves
// for a single call.
class Builder {
 public:
  Builder(const std::string& file, const std::string& name) : file_(file), name_(name) {}

  AnimatorController Build(const json& c) {
    Where w{file_, "controller '" + name_ + "'"};
    if (!c.is_object()) w.Fail("(entry)", "must be an object");
    // "extends" is not listed because Flatten has already dropped it by the time the JSON gets
    // here.
    CheckKeys(c, w, {"parameters", "layers"});
    ctrl_.name = name_;
    const json& params = Array(c, "parameters", w);
    // Parameters come before the layers so that Resolve can look them up; each is appended before
    // the next is read, which is what lets Param detect a repeated name.
    for (std::size_t i = 0; i < params.size(); ++i) ctrl_.parameters.push_back(Param(params[i], i));
    const json& layers = Array(c, "layers", w);
    if (layers.empty()) w.Fail("layers", "needs at least one layer");
    std::set<std::string> layerNames;
    for (std::size_t i = 0; i < layers.size(); ++i) {
      ctrl_.layers.push_back(Layer(layers[i], i));
      if (!layerNames.insert(ctrl_.layers.back().name).second)
        w.Fail("layers", "layer '" + ctrl_.layers.back().name + "' appears twice");
    }
    // Transitions, events and curves can name states and parameters only once all are read.
    for (std::size_t i = 0; i < layers.size(); ++i) Resolve(layers[i], static_cast<int>(i));
    return std::move(ctrl_);
  }

 private:
  AnimatorParameter Param(const json& p, std::size_t index) {
    Where w{file_, "controller '" + name_ + "', parameter #" + std::to_string(index)};
    if (!p.is_object()) w.Fail("(entry)", "must be an object");
    CheckKeys(p, w, {"name", "type", "default"});
    AnimatorParameter out;
    out.name = String(p, "name", w, true);
    w.entry = "controller '" + name_ + "', parameter '" + out.name + "'";
    // The new parameter is not in the controller yet, so a match here can only be an earlier one.
    if (ctrl_.FindParameter(out.name)) w.Fail("name", "appears twice");
    out.type = ParamType(p, w);
    const json* d = Field(p, "default");
    // Without a default the value stays 0, which reads as false for a bool and unset for a
    // trigger.
    if (d) {
      if (out.type == AnimatorParameterType::Bool || out.type == AnimatorParameterType::Trigger) {
        if (!d->is_boolean()) w.Fail("default", "must be true or false");
        out.defaultValue = d->get<bool>() ? 1.f : 0.f;
      } else {
        out.defaultValue = Number(p, "default", w, 0.f, -kBig, kBig);
        if (out.type == AnimatorParameterType::Int &&
            out.defaultValue != std::round(out.defaultValue))
          w.Fail("default", "must be a whole number");
      }
    }
    return out;
  }

  // First pass over a layer: its own settings and the plain fields of its states. The keys
  // "anyState", "events", "transitions" and the two curves are accepted here but read only in
  // Resolve.
  AnimatorLayer Layer(const json& l, std::size_t index) {
    Where w{file_, "controller '" + name_ + "', layer #" + std::to_string(index)};
    if (!l.is_object()) w.Fail("(entry)", "must be an object");
    CheckKeys(l, w, {"name", "weight", "ikPass", "defaultState", "states", "anyState"});
    AnimatorLayer out;
    out.name = String(l, "name", w, true);
    w.entry = "controller '" + name_ + "', layer '" + out.name + "'";
    out.defaultWeight = Number(l, "weight", w, 1.f, 0.f, 1.f);
    out.ikPass = Bool(l, "ikPass", w, false);
    out.defaultState = String(l, "defaultState", w, false);
    const json& states = Array(l, "states", w);
    if (states.empty()) w.Fail("states", "needs at least one state");
    std::set<std::string> paths;
    for (std::size_t i = 0; i < states.size(); ++i) {
      out.states.push_back(State(states[i], out.name, i));
      if (!paths.insert(out.states.back().path).second)
        w.Fail("states", "state '" + out.states.back().path + "' appears twice");
    }
    return out;
  }

  AnimatorState State(const json& s, const std::string& layer, std::size_t index) {
    Where w{file_,
            "controller '" + name_ + "', layer '" + layer + "', state #" + std::to_string(index)};
    if (!s.is_object()) w.Fail("(entry)", "must be an object");
    CheckKeys(s, w,
              {"name", "tag", "length", "loop", "speed", "speedParameter", "velocity",
               "angularVelocity", "events", "transitions"});
    AnimatorState out;
    out.path = String(s, "name", w, true);
    // Dots separate sub-machine names, so every segment must be non-empty: "WallRun.RunL" passes,
    // while ".RunL", "RunL." and "WallRun..RunL" fail. front() and back() need a non-empty string,
    // which the required read above guarantees.
    if (out.path.front() == '.' || out.path.back() == '.' ||
        out.path.find("..") != std::string::npos)
      w.Fail("name", "'" + out.path + "' is not a valid state path");
    out.tag = String(s, "tag", w, false);
    out.length = Number(s, "length", w, 1.f, 1e-3f, 3600.f);
    out.loop = Bool(s, "loop", w, true);
    // A negative speed is accepted, and so is 0.
    out.speed = Number(s, "speed", w, 1.f, -100.f, 100.f);
    out.speedParameter = String(s, "speedParameter", w, false);
    return out;
  }

  // Accepts two forms: a plain list of three numbers is a constant, and an object may hold
  // "constant", "terms" or both. For example, constant [0, 0, 1] with a term of AxisY and perUnit
  // [0, 0, 3] gives [0, 0, 2.5] when AxisY is 0.5. An absent key leaves the curve at zero.
  MotionCurve Curve(const json& obj, const char* key, const Where& w) {
    MotionCurve out;
    const json* v = Field(obj, key);
    if (!v) return out;
    if (v->is_array()) {
      out.constant = Vec3(*v, key, w);
      return out;
    }
    if (!v->is_object()) w.Fail(key, "must be a list of three numbers or an object");
    if (v->empty()) w.Fail(key, "needs a constant or terms");
    // Checked by hand rather than with CheckKeys so that the message names the nested field, such
    // as "velocity.foo".
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.key() != "constant" && it.key() != "terms")
        w.Fail(std::string(key) + "." + it.key(), "unknown field");
    if (const json* c = Field(*v, "constant"))
      out.constant = Vec3(*c, (std::string(key) + ".constant").c_str(), w);
    const json* terms = Field(*v, "terms");
    if (terms) {
      const std::string tk = std::string(key) + ".terms";
      if (!terms->is_array()) w.Fail(tk, "must be a list");
      for (const json& t : *terms) {
        if (!t.is_object()) w.Fail(tk, "each term must be an object");
        for (auto it = t.begin(); it != t.end(); ++it)
          if (it.key() != "parameter" && it.key() != "perUnit")
            w.Fail(tk + "." + it.key(), "unknown field");
        MotionCurve::Term term;
        term.parameter = String(t, "parameter", w, true);
        // Bools and triggers are refused as factors even though the parameter set could read them
        // as 0 or 1.
        const AnimatorParameter* p = ctrl_.FindParameter(term.parameter);
        if (!p ||
            (p->type != AnimatorParameterType::Float && p->type != AnimatorParameterType::Int))
          w.Fail(tk + ".parameter", "'" + term.parameter + "' is not a float or int parameter");
        const json* per = Field(t, "perUnit");
        if (!per) w.Fail(tk + ".perUnit", "missing");
        term.perUnit = Vec3(*per, (tk + ".perUnit").c_str(), w);
        out.terms.push_back(std::move(term));
      }
    }
    return out;
  }

  // Reads one transition for either a state or the any-state list; owner supplies the start of the
  // error text. It may run only after every state of the layer has been read, because the target
  // is looked up by name.
  AnimatorTransition Transition(const json& t, int layer, const Where& owner, std::size_t index) {
    Where w{file_, owner.entry + ", transition #" + std::to_string(index)};
    if (!t.is_object()) w.Fail("(entry)", "must be an object");
    CheckKeys(t, w, {"to", "conditions", "duration", "offset", "exitTime", "canTransitionToSelf"});
    AnimatorTransition out;
    out.destination = String(t, "to", w, true);
    w.entry += " to '" + out.destination + "'";
    // The lookup covers this layer alone, so a transition cannot lead into another layer. The name
    // may be short, partial or full.
    if (ctrl_.FindState(layer, out.destination) < 0)
      w.Fail("to", "no state '" + out.destination + "' in this layer");
    out.duration = Number(t, "duration", w, 0.25f, 0.f, 60.f);
    out.offset = Number(t, "offset", w, 0.f, 0.f, 1.f);
    // Writing the key is what turns the exit time on: "exitTime": 1 sets the flag, while leaving
    // it out gives the same 1 in exitTime but no flag.
    out.hasExitTime = Field(t, "exitTime") != nullptr;
    out.exitTime = Number(t, "exitTime", w, 1.f, 0.f, 1000.f);
    out.canTransitionToSelf = Bool(t, "canTransitionToSelf", w, false);
    const json& conds = Array(t, "conditions", w);
    for (const json& c : conds) out.conditions.push_back(Condition(c, w));
    // With neither, nothing would hold the transition back and its source state would be left at
    // once.
    if (out.conditions.empty() && !out.hasExitTime)
      w.Fail("conditions", "a transition needs a condition or an exit time");
    return out;
  }

  AnimatorCondition Condition(const json& c, const Where& w) {
    if (!c.is_object()) w.Fail("conditions", "each condition must be an object");
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "parameter" && it.key() != "mode" && it.key() != "threshold")
        w.Fail("conditions." + it.key(), "unknown field");
    AnimatorCondition out;
    out.parameter = String(c, "parameter", w, true);
    const AnimatorParameter* p = ctrl_.FindParameter(out.parameter);
    if (!p) w.Fail("conditions.parameter", "no parameter '" + out.parameter + "'");
    const std::string mode = String(c, "mode", w, true);
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    // The mode must suit the parameter's type. If takes a bool or trigger, and "Trigger" is just
    // another spelling of it; IfNot takes a bool only; Greater and Less take a float or int;
    // Equals and NotEqual take an int only, as exact comparison of floats is unreliable.
    const bool flag = p->type == T::Bool || p->type == T::Trigger;
    const bool number = p->type == T::Float || p->type == T::Int;
    bool fits = false;
    if (mode == "If" || mode == "Trigger") {
      out.mode = M::If;
      fits = flag;
    } else if (mode == "IfNot") {
      out.mode = M::IfNot;
      fits = p->type == T::Bool;
    } else if (mode == "Greater") {
      out.mode = M::Greater;
      fits = number;
    } else if (mode == "Less") {
      out.mode = M::Less;
      fits = number;
    } else if (mode == "Equals") {
      out.mode = M::Equals;
      fits = p->type == T::Int;
    } else if (mode == "NotEqual") {
      out.mode = M::NotEqual;
      fits = p->type == T::Int;
    } else {
      w.Fail("conditions.mode",
             "must be If, IfNot, Trigger, Greater, Less, Equals or NotEqual, is '" + mode + "'");
    }
    if (!fits)
      w.Fail("conditions.mode",
             "'" + mode + "' does not apply to the parameter '" + out.parameter + "'");
    // Read and range-checked for every mode, though If and IfNot have no use for it; absent means
    // 0.
    out.threshold = Number(c, "threshold", w, 0.f, -kBig, kBig);
    return out;
  }

  // Second pass over a layer. It takes the same JSON that Layer read, and the layer index must
  // match the position in both the JSON list and the controller.
  void Resolve(const json& l, int layer) {
    AnimatorLayer& out = ctrl_.layers[static_cast<std::size_t>(layer)];
    Where lw{file_, "controller '" + name_ + "', layer '" + out.name + "'"};
    if (!out.defaultState.empty() && ctrl_.FindState(layer, out.defaultState) < 0)
      lw.Fail("defaultState", "no state '" + out.defaultState + "'");
    const json& any = Array(l, "anyState", lw);
    Where aw{file_, lw.entry + ", any state"};
    for (std::size_t i = 0; i < any.size(); ++i)
      out.anyStateTransitions.push_back(Transition(any[i], layer, aw, i));
    // Layer has already refused a layer without states, so the key exists, and it appended one
    // state per entry in order, so index i means the same state in both lists.
    const json& states = l["states"];
    for (std::size_t i = 0; i < states.size(); ++i) {
      AnimatorState& s = out.states[i];
      Where w{file_, lw.entry + ", state '" + s.path + "'"};
      if (!s.speedParameter.empty()) {
        const AnimatorParameter* p = ctrl_.FindParameter(s.speedParameter);
        if (!p || p->type != AnimatorParameterType::Float)
          w.Fail("speedParameter", "'" + s.speedParameter + "' is not a float parameter");
      }
      s.velocity = Curve(states[i], "velocity", w);
      s.angularVelocity = Curve(states[i], "angularVelocity", w);
      const json& events = Array(states[i], "events", w);
      for (std::size_t k = 0; k < events.size(); ++k) {
        const json& e = events[k];
        Where ew{file_, w.entry + ", event #" + std::to_string(k)};
        if (!e.is_object()) ew.Fail("(entry)", "must be an object");
        CheckKeys(e, ew, {"time", "function"});
        AnimationEventDef ev;
        // Tested separately because Number would quietly turn a missing time into 0.
        if (!Field(e, "time")) ew.Fail("time", "missing");
        ev.normalizedTime = Number(e, "time", ew, 0.f, 0.f, 1.f);
        ev.function = String(e, "function", ew, true);
        s.events.push_back(std::move(ev));
      }
      // Puts events in playback order whatever their order in the file. The sort is stable, so
      // events at the same time keep their file order: times 0.5 (a), 0.2 (b), 0.5 (c) become b,
      // a, c.
      std::stable_sort(s.events.begin(), s.events.end(), [](const auto& a, const auto& b) {
        return a.normalizedTime < b.normalizedTime;
      });
      const json& ts = Array(states[i], "transitions", w);
      for (std::size_t k = 0; k < ts.size(); ++k)
        s.transitions.push_back(Transition(ts[k], layer, w, k));
    }
  }

  std::string file_;
  std::string name_;
  AnimatorController ctrl_;
};

// Merges a list of named objects: an entry of the same "name" replaces (or, for layers, is
// merged into) the base entry; new names are appended.
void MergeNamed(json& base, const json& over, bool deep, const Where& w, const char* field) {
  if (!over.is_array()) w.Fail(field, "must be a list");
  // The caller indexes the derived object with [], which inserts null when the base has no such
  // list; the merge then starts from an empty one.
  if (!base.is_array()) base = json::array();
  for (const json& o : over) {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string())
      w.Fail(field, "each entry needs a name");
    // A layer marked "replace" drops the base layer of that name instead of merging into it.
    json entry = o;
    // The marker is understood only for layers being merged into a base. Anywhere else it stays in
    // the entry and the Builder reports it as an unknown field.
    const bool replace = deep && entry.contains("replace");
    if (replace) {
      if (!entry["replace"].is_boolean()) w.Fail("replace", "must be true or false");
      const bool on = entry["replace"].get<bool>();
      entry.erase("replace");
      if (!on) {
        // "replace": false means an ordinary merge. The marker has been erased from the copy, so
        // this call handles the single entry without coming back here.
        MergeNamed(base, json::array({entry}), deep, w, field);
        continue;
      }
    }
    bool merged = false;
    // Entries are overwritten in place, which keeps the base order. That matters because a layer
    // without a defaultState starts in its first state.
    for (json& b : base)
      if (b.is_object() && b.value("name", std::string()) == entry["name"].get<std::string>()) {
        // A layer merges key by key, and its states by name. Base states Idle and Run with
        // overriding states Run and Jump give Idle, the new Run, Jump. The new Run replaces the
        // old one whole, without inheriting its fields, and other keys such as "anyState" are also
        // replaced outright.
        if (deep && !replace) {
          for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "states")
              MergeNamed(b["states"], it.value(), false, w, "states");
            else
              b[it.key()] = it.value();
          }
        } else {
          b = entry;
        }
        merged = true;
        break;
      }
    if (!merged) base.push_back(entry);
  }
}

// Returns the controller with its whole chain of bases merged in, the furthest base first, so the
// nearest definition wins. It works on unchecked JSON; apart from what merging needs, validation
// is left to the Builder.
json Flatten(const json& all, const std::string& name, const std::string& file,
             std::set<std::string>& visiting) {
  Where w{file, "controller '" + name + "'"};
  // The name must exist in all: Parse passes keys it is iterating over, and the recursive call
  // comes after the contains check.
  const json& c = all[name];
  if (!c.is_object()) w.Fail("(entry)", "must be an object");
  const json* ext = Field(c, "extends");
  if (!ext) return c;
  if (!ext->is_string()) w.Fail("extends", "must be a string");
  const std::string base = ext->get<std::string>();
  if (!all.contains(base)) w.Fail("extends", "no controller '" + base + "'");
  // visiting holds the controllers whose bases are still being resolved. If A extends B and B
  // extends A, the calls go A, B, A, and the second insert of A fails here instead of recursing
  // without end.
  if (!visiting.insert(name).second) w.Fail("extends", "controllers extend each other in a circle");
  json out = Flatten(all, base, file, visiting);
  visiting.erase(name);
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() == "extends") continue;
    if (it.key() == "parameters")
      MergeNamed(out["parameters"], it.value(), false, w, "parameters");
    else if (it.key() == "layers")
      MergeNamed(out["layers"], it.value(), true, w, "layers");
    else
      out[it.key()] = it.value();
  }
  return out;
}

}  // namespace

// Null for an unknown name. The caller shares ownership, so a controller stays alive after the set
// is gone.
std::shared_ptr<const AnimatorController> AnimatorControllerSet::Get(
    const std::string& name) const {
  auto it = controllers.find(name);
  return it == controllers.end() ? nullptr : it->second;
}

AnimatorControllerSet AnimatorControllerLoader::Load(const std::string& path) {
  const FileRead file = ReadRegularFile(path, kMaxContentFileBytes);
  if (!file.ok()) {
    AnimatorControllerSet out;
    out.error = path + ": " + file.error;
    return out;
  }
  return Parse(file.bytes, path);
}

// All or nothing: a single bad controller leaves the set empty with error filled in, so callers
// never see a partly loaded file.
AnimatorControllerSet AnimatorControllerLoader::Parse(const std::string& text,
                                                      const std::string& sourceName) {
  AnimatorControllerSet out;
  JsonRead read = ParseJsonBounded(text);
  if (!read.ok()) {
    out.error = sourceName + ": " + read.error;
    return out;
  }
  json doc = std::move(read.value);
  try {
    Where top{sourceName, "file"};
    if (!doc.is_object()) top.Fail("(top)", "must be an object");
    CheckKeys(doc, top, {"controllers"});
    const json* all = Field(doc, "controllers");
    if (!all || !all->is_object() || all->empty())
      top.Fail("controllers", "must be an object of named controllers");
    // Bases are built as controllers too, so a base has to be valid by itself, with at least one
    // layer and state. Each controller is flattened from the untouched document, which makes the
    // result independent of the order they are visited in.
    for (auto it = all->begin(); it != all->end(); ++it) {
      std::set<std::string> visiting;
      json flat = Flatten(*all, it.key(), sourceName, visiting);
      Builder b(sourceName, it.key());
      out.controllers[it.key()] = std::make_shared<const AnimatorController>(b.Build(flat));
    }
  } catch (const BadValue& e) {
    out.controllers.clear();
    out.error = e.what();
  } catch (const json::exception& e) {
    // Library exceptions can still arise while merging unchecked entries, for example when a base
    // entry has a number as its "name". They get the same treatment as BadValue, with the source
    // name added because their text lacks it.
    out.controllers.clear();
    out.error = sourceName + ": " + e.what();
  }
  return out;
}

}  // namespace engine
