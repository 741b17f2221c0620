#pragma once
// The objects of the loaded scene, and the operations on them: create, find, instantiate from
// a prefab, destroy at the end of the frame, keep across loads.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

namespace engine {

// A template to instantiate: a name and a function that fills a fresh root object (and may add
// children). Lifecycle calls wait until the whole copy is built.
struct Prefab {
  std::string name;
  std::function<void(SceneObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
 public:
  // A new active object, as a root or under parent.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  static SceneObject& Instantiate(const Prefab& prefab, const glm::vec3& position,
                                  const glm::quat& rotation, SceneObject* parent = nullptr);

  // Destruction takes effect at the end of the frame (or after delay seconds of game time);
  // children go first, then the object.
  static void Destroy(SceneObject& object, float delay = 0.f);
  static void Destroy(Component& component);
  static void DontDestroyOnLoad(SceneObject& object);

  // Active objects only, as the game expects of a find by name or tag.
  static SceneObject* Find(std::string_view name);
  static SceneObject* FindIncludingInactive(std::string_view name);
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  static std::vector<SceneObject*> Roots();
  static std::size_t ObjectCount();

  // While a build scope is open (scene builders, prefab builds), new objects and components get
  // their Awake/OnEnable only when the outermost scope closes, so that references between them
  // can be wired first.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };

 private:
  static const std::vector<SceneObject*>& AllObjects();
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) {
  for (SceneObject* o : AllObjects()) {
    if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->Get<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (SceneObject* o : AllObjects()) {
    if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (T* t : o->GetAll<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
