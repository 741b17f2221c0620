/*
 * Static front for the World singleton: creation and destruction are passed on to it, while
 * lookups walk lists that World keeps and filter them here. Finds by name or tag return the first
 * match in list order, or null when nothing fits. Instantiate wraps creation in a build scope, so
 * a prefab copy is filled and placed before that scope closes.
 */
#include "platform/core/Scene.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace engine {

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  return World::Get().CreateObject(std::move(name), parent);
}

SceneObject& Scene::Instantiate(const Prefab& prefab, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
  // Opened before the root exists, so the root's own Awake and OnEnable wait as well, until after
  // the pose is set.
  BuildScope scope;
  SceneObject& root = Create(prefab.name, parent);
  if (prefab.build) prefab.build(root);
  // Set after the build, so the caller's pose replaces any the builder gave the root.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  return root;
}

void Scene::Destroy(SceneObject& object, float delay) { World::Get().QueueDestroy(object, delay); }
void Scene::Destroy(Component& component) { World::Get().QueueDestroy(component); }

void Scene::DontDestroyOnLoad(SceneObject& object) {
  // Only a root can outlive a load, so a child is lifted out first.
  if (object.parent()) object.SetParent(nullptr, true);
  object.persistent_ = true;
}

SceneObject* Scene::Find(std::string_view name) {
  for (SceneObject* o : World::Get().Named(name))
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) {
  for (SceneObject* o : World::Get().Named(name))
    if (!o->destroyed()) return o;
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) {
  const World& world = World::Get();
  // An unlisted tag falls back to a scan of all objects, which is why the loop compares the tag
  // again.
  for (SceneObject* o : world.TagListed(tag) ? world.Tagged(tag) : world.objects())
    if (o->tag() == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) {
  const World& world = World::Get();
  std::vector<SceneObject*> out;
  for (SceneObject* o : world.TagListed(tag) ? world.Tagged(tag) : world.objects())
    if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

std::vector<SceneObject*> Scene::Roots() {
  std::vector<SceneObject*> out;
  for (SceneObject* o : World::Get().objects())
    if (!o->parent() && !o->destroyed()) out.push_back(o);
  return out;
}

std::size_t Scene::ObjectCount() { return World::Get().objects().size(); }

const std::vector<SceneObject*>& Scene::AllObjects() { return World::Get().objects(); }

Scene::BuildScope::BuildScope() { World::Get().BeginBuild(); }
Scene::BuildScope::~BuildScope() { World::Get().EndBuild(); }

}  // namespace engine
