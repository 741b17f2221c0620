/*
 * Keeps the scene tree's links and flags consistent and reports changes to the world. Name, tag,
 * activity and components are stored on the object first and passed to World afterwards, so World
 * finds the new state in place. Layer and parent changes also go through the transform's Touched,
 * which lists a watched transform as moved. Components are owned here, while parent and children
 * are plain pointers, so the destructor frees components but no children.
 */
#include "platform/core/SceneObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SafeCall.h"
#include "platform/core/World.h"

namespace engine {

namespace {
std::uint64_t NextCreationOrder() {
  static std::uint64_t next = 0;
  return next++;
}
}  // namespace

SceneObject::SceneObject(std::string name)
    : name_(std::move(name)), creationOrder_(NextCreationOrder()), transform_(*this) {}

void SceneObject::SetName(std::string name) {
  if (name == name_) return;
  std::string old = std::move(name_);
  name_ = std::move(name);
  World::Get().Renamed(*this, old);
}

// Starts at this object and climbs to the root, so a version kept at any level above notices the
// change.
void SceneObject::SubtreeChanged() {
  for (SceneObject* o = this; o; o = o->parent_) ++o->subtreeVersion_;
}

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  World::Get().Retagged(*this, old);
}

SceneObject::~SceneObject() {
  // Components are cleared inside the body, while the name, transform and child list still exist
  // for their destructors to use.
  Expire();
  components_.clear();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("SceneObject '" + name_ + "': layer " + std::to_string(layer) +
               " is outside 0..31; kept " + std::to_string(layer_));
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  transform_.Touched();
}

// One inactive ancestor is enough for false. The destroyed flag is read from this object alone.
bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return !destroyed_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  // Nothing changes below an inactive parent.
  if (parentActive) World::Get().RefreshTree(*this);
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

// Moves the object between child lists, refusing a parent that would close a loop.
void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsDescendantOf(*this))) {
    Log::Error("SceneObject '" + name_ + "': refused to parent it under its own descendant");
    return;
  }
  // Must run while parent_ is still the old one: the versions that rise are those of the subtree
  // being left, not of the one being joined.
  if (parent_) SubtreeChanged();
  const bool wasActive = activeInHierarchy();
  // World values are derived through the parent chain, so they have to be read before the link
  // changes.
  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.Touched();
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    // Scale is divided per axis: world scale 6 under a parent scale of 2 gives local 3. An axis
    // where the parent's scale is 0 takes the world value, avoiding a division by zero.
    const glm::vec3 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.f);
    transform_.SetLocalScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
  }
  if (wasActive != activeInHierarchy()) World::Get().RefreshTree(*this);
}

// The walk begins at the parent, so an object is not its own descendant; SetParent tests that case
// separately.
bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

// Each step takes the first child with the name and never backtracks: if two siblings are called
// "a" and only the second has a "b", "a/b" yields nullptr. An empty path also yields nullptr, and
// "a/" finds the same child as "a".
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* c : current->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (SceneObject* c : children_) {
    if (c->name_ == name) return c;
    if (SceneObject* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

bool SceneObject::SendMessage(const std::string& methodName) {
  bool any = false;
  const std::size_t n = components_.size();
  // Components added by a called method wait for the next message, as n is fixed beforehand; the
  // second bound stops the loop if the list shrinks.
  for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
    Component& c = *components_[i];
    // The call stands left of || so that an earlier success cannot short-circuit it away.
    SafeCall(c, methodName.c_str(), [&] { any = c.CallExposed(methodName) || any; });
  }
  return any;
}

// Names are cached per type, and map nodes do not move, so the returned reference stays valid as
// more types are added.
const std::string& SceneObject::TypeName(const std::type_info& type) {
  static std::map<std::type_index, std::string> names;
  auto it = names.find(type);
  if (it != names.end()) return it->second;
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && raw) ? raw : type.name();
  // The demangler allocates with malloc, hence free; a null result is fine here.
  std::free(raw);
  // "game::LevelHandler" reads as the component's own name in logs.
  const auto colons = name.rfind("::");
  // Template names stay whole, since the last "::" may lie inside the arguments:
  // "game::Pool<game::Item>" would be cut to "Item>".
  if (colons != std::string::npos && name.find('<') == std::string::npos)
    name = name.substr(colons + 2);
  return names.emplace(type, std::move(name)).first->second;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, bool update, bool fixed, bool late,
                                  const std::string& typeName) {
  // Taken before the move; the component itself stays at its address when the pointer changes
  // hands. Its fields are filled in before Register sees it.
  Component& ref = *c;
  ref.object_ = this;
  ref.typeName_ = typeName;
  ref.hasUpdate_ = update;
  ref.hasFixedUpdate_ = fixed;
  ref.hasLateUpdate_ = late;
  components_.push_back(std::move(c));
  World::Get().Register(ref, update, fixed, late);
}

}  // namespace engine
