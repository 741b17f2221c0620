#pragma once
#include <cstdint>
// A node of the scene: name, tag, layer, active flag, a transform, children and components.
// Objects are created through Scene and owned by the world; everything else holds them by Ref.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Component;

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  std::string DebugName() const override { return name_; }
  // Rises with every object made: orders objects as a walk of the whole scene would.
  std::uint64_t creationOrder() const { return creationOrder_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Immediate, as callers expect to find and use what they just activated; the per-frame walks
  // iterate over snapshots, so this is safe inside any callback.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const;
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  bool IsDescendantOf(const SceneObject& other) const;
  // Grows whenever an object of this subtree is destroyed or moved out of it, so pointers a
  // component keeps into its own subtree stay good while this is unchanged.
  std::uint32_t subtreeVersion() const { return subtreeVersion_; }
  // A direct child by name, or a path "a/b/c" (inactive ones too).
  SceneObject* FindChild(std::string_view path) const;
  // The first descendant of that name, depth first (inactive ones too).
  SceneObject* FindDescendant(std::string_view name) const;

  template <class T, class... A>
  T& Add(A&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  template <class T>
  T* GetInParent() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the exposed method of that name on every component; false when none has it.
  bool SendMessage(const std::string& methodName);

  bool persistent() const { return persistent_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class World;
  friend class Scene;
  static const std::string& TypeName(const std::type_info& type);
  template <class T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& out) const;
  void AttachComponent(std::unique_ptr<Component> c, bool update, bool fixed, bool late,
                       const std::string& typeName);

  std::string name_;
  std::uint64_t creationOrder_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool persistent_ = false;
  std::uint32_t subtreeVersion_ = 0;
  void SubtreeChanged();
  bool destroyed_ = false;  // Destroy was requested and has taken effect or is about to
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... A>
T& SceneObject::Add(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "Add<T> needs a Component");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& result = *c;
  constexpr bool update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  constexpr bool fixed = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  constexpr bool late = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  constexpr bool animatorMove =
      !std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>;
  c->hasAnimatorMove_ = animatorMove;
  AttachComponent(std::move(c), update, fixed, late, TypeName(typeid(T)));
  return result;
}

template <class T>
T* SceneObject::Get() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->Get<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = Get<T>()) return t;
  for (const SceneObject* c : children_) {
    if (!includeInactive && !c->activeSelf_) continue;
    if (T* t = c->GetInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  CollectInChildren(includeInactive, out);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
  // One list for the whole walk, and below an active object a child is active when it is
  // itself (and not destroyed): no walk back up the parents at every level.
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const SceneObject* c : children_) {
    if (!includeInactive && (!c->activeSelf_ || c->destroyed_)) continue;
    c->CollectInChildren(includeInactive, out);
  }
}

}  // namespace engine
