#pragma once
// Engine-internal: owns every scene object and the per-frame lists, and runs the lifecycle.
// Game code uses Scene, SceneObject and Component instead.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectIndex.h"
#include "platform/core/SceneObject.h"

namespace engine {

class World {
 public:
  static World& Get();

  SceneObject& CreateObject(std::string name, SceneObject* parent);
  void Register(Component& c, bool update, bool fixed, bool late);

  // Lifecycle.
  void Refresh(Component& c);
  void RefreshTree(SceneObject& o);
  bool building() const { return buildDepth_ > 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void MarkPending(SceneObject& o);

  // Per-frame walks.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunQuit();
  void RunApplicationPause(bool paused);

  // Destruction.
  void QueueDestroy(SceneObject& o, float delay);
  void QueueDestroy(Component& c);
  void ProcessDestroys();
  void DestroyAllExceptPersistent();
  void DestroyEverything();

  const std::vector<SceneObject*>& objects() const { return view_; }
  // The objects of this name in the order they were made (destroyed ones until they are gone).
  const std::vector<SceneObject*>& Named(std::string_view name) const;
  void Renamed(SceneObject& o, const std::string& oldName);
  // The objects of this tag in the order they were made; not kept for the default tag
  // (TagListed is false for it).
  bool TagListed(std::string_view tag) const { return tags_.Lists(tag); }
  const std::vector<SceneObject*>& Tagged(std::string_view tag) const { return tags_.Of(tag); }
  void Retagged(SceneObject& o, const std::string& oldTag);
  // Components waiting for their Start (only those that can start: enabled on active objects).
  std::size_t pendingStartCount() const { return pendingStart_.size(); }

 private:
  void DestroyNow(SceneObject& o);
  void DestroyComponentNow(Component& c);
  void RemoveFromLists(Component* c);
  // Every change of a component's enabled state goes through here: live lists, start queue,
  // then OnEnable or OnDisable.
  void SetEnabledState(Component& c, bool on);
  void SetPresence(Component& c, bool present);
  void CompactLists();
  void Bury();

  std::vector<std::unique_ptr<SceneObject>> owned_;
  std::vector<SceneObject*> view_;
  // Looking an object up by name or tag is a hash lookup, not a walk of the scene with string
  // compares.
  ObjectIndex names_;
  ObjectIndex tags_{"Untagged"};
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, pendingStart_;
  std::vector<Component*> startBatch_;  // the queue RunStarts is working through
  std::vector<SceneObject*> pendingLifecycle_;
  struct Delayed {
    SceneObject* object;
    std::weak_ptr<const void> token;
    double at;
  };
  std::vector<Delayed> delayed_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int buildDepth_ = 0;
  bool listsDirty_ = false;
  bool buried_ = false;  // destroyed objects wait in owned_ until Bury
};

}  // namespace engine
