/*
 * Resolves names against a controller's data and evaluates its root-motion curves. A curve adds up
 * parameter values read from a map, while state lookup goes through one dot-aligned name match, so
 * finding a state and choosing a layer's default agree on what a name denotes.
 */
#include "platform/anim/AnimatorController.h"

namespace engine {

float AnimatorParameterSet::Get(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.f : it->second;
}

bool AnimatorParameterSet::Has(std::string_view name) const {
  return values_.find(name) != values_.end();
}

glm::vec3 MotionCurve::Evaluate(const AnimatorParameterSet& p) const {
  glm::vec3 v = constant;
  for (const Term& t : terms) v += t.perUnit * p.Get(t.parameter);
  return v;
}

bool MotionCurve::IsZero() const {
  if (constant != glm::vec3(0.f)) return false;
  for (const Term& t : terms)
    if (t.perUnit != glm::vec3(0.f)) return false;
  return true;
}

std::string AnimatorState::ShortName() const {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {
// Whether tail is a dot-aligned tail of text: "RunL" and "WallRun.RunL" of "WallRun.RunL".
bool IsTail(std::string_view text, std::string_view tail) {
  if (tail.size() > text.size() || text.substr(text.size() - tail.size()) != tail) return false;
  // The dot test refuses a cut inside a segment: "unL" ends "WallRun.RunL" but follows an 'R'.
  // Equal sizes return first, since no character precedes the tail then.
  return tail.size() == text.size() || text[text.size() - tail.size() - 1] == '.';
}
}  // namespace

bool AnimatorController::NameMatches(const AnimatorState& s, const std::string& layerName,
                                     std::string_view name) {
  // Matches against layerName + "." + path without building that string: this runs for
  // every transition check.
  if (name.empty()) return false;
  const std::string_view path = s.path;
  if (name.size() <= path.size()) return IsTail(path, name);
  // The name is longer than the path here, so this cannot wrap. "Base Layer.WallRun.RunL" (23)
  // against "WallRun.RunL" (12) gives 10, the index of the dot after the layer name.
  const std::size_t layerPart = name.size() - path.size() - 1;
  if (name.size() < path.size() + 1 || name.substr(layerPart + 1) != path || name[layerPart] != '.')
    return false;
  return IsTail(layerName, name.substr(0, layerPart));
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const AnimatorLayer& l = layers[static_cast<std::size_t>(layer)];
  // The first match wins: with "Run.L" listed before "WallRun.L", the name "L" finds "Run.L".
  for (std::size_t i = 0; i < l.states.size(); ++i)
    if (NameMatches(l.states[i], l.name, name)) return static_cast<int>(i);
  return -1;
}

int AnimatorController::DefaultState(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const AnimatorLayer& l = layers[static_cast<std::size_t>(layer)];
  if (l.states.empty()) return -1;
  // An unnamed default and one that matches no state both end at index 0.
  if (l.defaultState.empty()) return 0;
  const int found = FindState(layer, l.defaultState);
  return found < 0 ? 0 : found;
}

}  // namespace engine
