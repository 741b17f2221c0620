/*
 * Owns the scene objects and drives component callbacks from creation to destruction. Refresh
 * compares the state a component should have with the flags it carries and runs Awake, OnEnable or
 * OnDisable for the difference; during a build this waits for EndBuild. A first enable queues the
 * component for RunStarts, and the update walks pass it over until it has started. Destruction is
 * queued too: ProcessDestroys runs the callbacks, and Bury frees the objects once the lists have
 * let go of them. Callbacks can change these lists while they are walked, hence the copies, index
 * loops and nulled slots.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/RoutineScheduler.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Time.h"

namespace engine {

void ReportCallbackFailure(const Component& c, const char* callback, const std::string& what) {
  Log::Error(c.typeName() + "." + callback + " on '" + c.gameObject().name() + "' failed: " + what);
}

World& World::Get() {
  static World world;
  return world;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto o = std::make_unique<SceneObject>(std::move(name));
  // owned_ holds pointers, so this reference stays good when the vector grows or the unique_ptr
  // moves into it.
  SceneObject& ref = *o;
  owned_.push_back(std::move(o));
  view_.push_back(&ref);
  names_.Add(ref.name(), ref);
  tags_.Add(ref.tag(), ref);
  if (parent) ref.SetParent(parent, false);
  return ref;
}

const std::vector<SceneObject*>& World::Named(std::string_view name) const {
  return names_.Of(name);
}

// The object already carries its new name here, so the old one has to be passed in to find its
// entry.
void World::Renamed(SceneObject& o, const std::string& oldName) {
  names_.Move(o, oldName, o.name());
}

void World::Retagged(SceneObject& o, const std::string& oldTag) { tags_.Move(o, oldTag, o.tag()); }

void World::Register(Component& c, bool update, bool fixed, bool late) {
  if (update) updaters_.push_back(&c);
  if (fixed) fixedUpdaters_.push_back(&c);
  if (late) lateUpdaters_.push_back(&c);
  if (building())
    MarkPending(c.gameObject());
  else
    Refresh(c);
}

// An object may be listed several times, once per component registered during a build. The repeats
// do no harm, since Refresh acts only on differences.
void World::MarkPending(SceneObject& o) { pendingLifecycle_.push_back(&o); }

void World::EndBuild() {
  // Builds nest, and only the outermost end does the work: at depth 2 the first call leaves 1 and
  // returns.
  if (--buildDepth_ > 0) return;
  // Objects made during the build wake in creation order, parents before children.
  while (!pendingLifecycle_.empty()) {
    // The batch is taken out first because an Awake may mark further objects; the outer loop then
    // runs until none are left.
    auto pending = std::move(pendingLifecycle_);
    pendingLifecycle_.clear();
    for (SceneObject* o : pending)
      if (!o->destroyed()) {
        // Indexed, with the size read each time, because a callback may add components to this
        // object.
        for (std::size_t i = 0; i < o->components().size(); ++i) Refresh(*o->components()[i]);
      }
  }
}

void World::Refresh(Component& c) {
  if (c.destroyed_) return;
  if (building()) {
    MarkPending(c.gameObject());
    return;
  }
  const bool activeInHierarchy = c.gameObject().activeInHierarchy();
  if (activeInHierarchy && !c.awoken_) {
    // Set before the call, so a Refresh from inside Awake does not run it a second time.
    c.awoken_ = true;
    SafeCall(c, "Awake", [&] { c.Awake(); });
  }
  // Awake may have deactivated or destroyed its own object, so the hierarchy is asked again
  // instead of using the value from above. Presence ignores enabled_: a disabled component on an
  // active object is present but not live.
  const bool present = c.gameObject().activeInHierarchy() && !c.destroyed_ && c.awoken_;
  if (present != c.present_) SetPresence(c, present);
  const bool should =
      c.gameObject().activeInHierarchy() && c.enabled_ && !c.destroyed_ && c.awoken_;
  if (should && !c.enabledState_)
    SetEnabledState(c, true);
  else if (!should && c.enabledState_)
    SetEnabledState(c, false);
  // Routines end when the object is inactive; disabling just the component does not stop them
  // here.
  if (!c.gameObject().activeInHierarchy()) RoutineScheduler::Get().StopAllOf(&c, false);
}

void World::SetPresence(Component& c, bool present) {
  c.present_ = present;
  c.TrackPresence(present);
}

void World::SetEnabledState(Component& c, bool on) {
  // Recorded before any callback, so a Refresh made inside OnEnable or OnDisable sees the new
  // state and does not repeat the change.
  c.enabledState_ = on;
  if (on) {
    c.TrackLive(true);
    // Only what can start waits for its Start: a component of an inactive object joins the
    // queue when it is first enabled.
    if (!c.started_ && !c.startQueued_) {
      // Keeps a component that is disabled and enabled again before its Start from being queued
      // twice.
      c.startQueued_ = true;
      pendingStart_.push_back(&c);
    }
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
  } else {
    // Taken off before OnDisable, just as it is put on before OnEnable, so both callbacks find the
    // tracking already up to date.
    c.TrackLive(false);
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::RefreshTree(SceneObject& o) {
  if (building()) {
    MarkPending(o);
    for (SceneObject* child : o.children()) RefreshTree(*child);
    return;
  }
  // Copies guard against callbacks that add components or children while we walk.
  const std::size_t n = o.components().size();
  // n leaves out components added by a callback during the walk; the second bound covers a list
  // that has become shorter.
  for (std::size_t i = 0; i < n && i < o.components().size(); ++i) Refresh(*o.components()[i]);
  const auto children = o.children();
  for (SceneObject* child : children)
    if (!child->destroyed()) RefreshTree(*child);
}

namespace {
bool Runnable(const Component* c) {
  return c && !c->gameObject().destroyed() && c->isActiveAndEnabled();
}
}  // namespace

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // Components enabled by a Start join the queue afresh and start at the next call.
  startBatch_.swap(pendingStart_);
  for (std::size_t i = 0; i < startBatch_.size(); ++i) {
    Component* c = startBatch_[i];  // nulled by RemoveFromLists if destroyed meanwhile
    if (!c) continue;
    // Cleared before the checks below. A component skipped because it is disabled could otherwise
    // never join the queue again, as SetEnabledState would take it for queued.
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!Runnable(c)) continue;  // disabled again before its Start: queued on its next enable
    // Set before Start runs, so disabling and enabling inside it does not queue another Start.
    c->started_ = true;
    SafeCall(*c, "Start", [&] { c->Start(); });
  }
  startBatch_.clear();
}

void World::RunFixedUpdate() {
  // With a copy, components registered during the walk wait for the next call, and growth of the
  // real list cannot upset the loop. RunUpdate and RunLateUpdate do the same.
  const auto walk = fixedUpdaters_;
  for (Component* c : walk)
    if (Runnable(c) && c->started_) SafeCall(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
}

void World::RunUpdate() {
  const auto walk = updaters_;
  for (Component* c : walk)
    if (Runnable(c) && c->started_) SafeCall(*c, "Update", [&] { c->Update(); });
}

void World::RunLateUpdate() {
  const auto walk = lateUpdaters_;
  for (Component* c : walk)
    if (Runnable(c) && c->started_) SafeCall(*c, "LateUpdate", [&] { c->LateUpdate(); });
}

void World::RunQuit() {
  const auto all = view_;
  // Having been awoken is enough: disabled components and those on inactive objects are told as
  // well. RunApplicationPause follows the same rule.
  for (SceneObject* o : all)
    for (const auto& c : o->components())
      if (c->awoken_) SafeCall(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void World::RunApplicationPause(bool paused) {
  const auto all = view_;
  for (SceneObject* o : all)
    for (const auto& c : o->components())
      if (c->awoken_) SafeCall(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::QueueDestroy(SceneObject& o, float delay) {
  if (o.destroyed()) return;
  if (delay > 0.f) {
    // The token shows later whether the object is already gone, without reading through a pointer
    // that may have gone stale.
    delayed_.push_back({&o, o.token(), Time::time() + delay});
    return;
  }
  destroyQueue_.push_back(&o);
}

void World::QueueDestroy(Component& c) {
  if (!c.destroyed_) componentDestroyQueue_.push_back(&c);
}

void World::ProcessDestroys() {
  const double now = Time::time();
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->token.expired()) {
      it = delayed_.erase(it);
    } else if (now + 1e-6 >= it->at) {
      destroyQueue_.push_back(it->object);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may queue more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    // All tokens are taken before the first destroy, because one destroy can end another entry of
    // the batch, such as a component queued twice. An expired token reveals that without touching
    // freed memory.
    std::vector<std::weak_ptr<const void>> tokens;
    for (Component* c : comps) tokens.push_back(c->token());
    for (std::size_t i = 0; i < comps.size(); ++i)
      if (!tokens[i].expired()) DestroyComponentNow(*comps[i]);

    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<std::weak_ptr<const void>> objTokens;
    for (SceneObject* o : objects) objTokens.push_back(o->token());
    // With a parent and its child both queued, destroying the parent takes the child along, and
    // the child's expired token skips it here.
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (!objTokens[i].expired()) DestroyNow(*objects[i]);
  }
  Bury();
  // Bury returns early when no object was destroyed, so slots emptied by single components are
  // cleared here.
  CompactLists();
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.enabledState_) SetEnabledState(c, false);
  if (c.present_) SetPresence(c, false);
  if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.destroyed_ = true;
  RoutineScheduler::Get().StopAllOf(&c, true);
  // The lists must drop the pointer before the erase below ends the component. Slots are nulled,
  // so a walk by index such as RunStarts keeps its place.
  RemoveFromLists(&c);
  auto& comps = c.gameObject().components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
}

void World::DestroyNow(SceneObject& o) {
  if (o.destroyed_) return;
  // Only the top of a destroyed branch reports the change; its children find their parent already
  // marked.
  if (!o.parent_ || !o.parent_->destroyed_) o.SubtreeChanged();
  o.destroyed_ = true;
  // Children first, then the object itself.
  const auto children = o.children_;
  // Walks a copy, because each child removes itself from o.children_ on its way out.
  for (SceneObject* child : children) DestroyNow(*child);
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.enabledState_) SetEnabledState(c, false);
    if (c.present_) SetPresence(c, false);
    if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
  }
  // A second pass, so no component of this object expires before all their OnDestroy calls are
  // done.
  for (const auto& c : o.components_) {
    RoutineScheduler::Get().StopAllOf(c.get(), true);
    c->Expire();  // Refs read empty now; the memory goes when the frame's destroys are done
  }
  o.Expire();
  listsDirty_ = true;
  if (o.parent_) {
    auto& siblings = o.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
    o.parent_ = nullptr;
    // The kept world values were derived through the parent that has just been taken away.
    o.transform().Invalidate();
  }
  o.children_.clear();
  pendingLifecycle_.erase(std::remove(pendingLifecycle_.begin(), pendingLifecycle_.end(), &o),
                          pendingLifecycle_.end());
  destroyQueue_.erase(std::remove(destroyQueue_.begin(), destroyQueue_.end(), &o),
                      destroyQueue_.end());
  buried_ = true;
}

void World::Bury() {
  if (!buried_) return;
  buried_ = false;
  // One pass over the lists for all of a frame's destroys, not one per object: the lists first,
  // while the destroyed components can still be asked, then the objects themselves.
  CompactLists();
  // The indexes are keyed by name and tag, so entries go while the object can still be read. view_
  // follows for the same reason, and owned_ comes last.
  for (SceneObject* o : view_) {
    if (!o->destroyed_) continue;
    names_.Remove(o->name(), *o);
    tags_.Remove(o->tag(), *o);
  }
  view_.erase(std::remove_if(view_.begin(), view_.end(),
                             [](const SceneObject* o) { return o->destroyed_; }),
              view_.end());
  owned_.erase(
      std::remove_if(owned_.begin(), owned_.end(), [](const auto& o) { return o->destroyed_; }),
      owned_.end());  // frees the objects and their components
}

void World::RemoveFromLists(Component* c) {
  for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_, &pendingStart_, &startBatch_})
    for (Component*& p : *list)
      if (p == c) p = nullptr;
  listsDirty_ = true;
}

void World::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // startBatch_ is left out: RunStarts walks it by index, where removing slots would skip
  // components, and clears it itself.
  for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_, &pendingStart_})
    list->erase(std::remove_if(list->begin(), list->end(),
                               [](const Component* c) { return !c || c->destroyed_; }),
                list->end());
}

void World::DestroyAllExceptPersistent() {
  std::vector<SceneObject*> roots;
  for (SceneObject* o : view_)
    if (!o->parent() && !o->persistent()) roots.push_back(o);
  for (SceneObject* o : roots) destroyQueue_.push_back(o);
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const Delayed& d) { return d.token.expired(); }),
                 delayed_.end());
  ProcessDestroys();
}

void World::DestroyEverything() {
  std::vector<SceneObject*> roots;
  for (SceneObject* o : view_)
    if (!o->parent()) roots.push_back(o);
  for (SceneObject* o : roots) destroyQueue_.push_back(o);
  delayed_.clear();
  ProcessDestroys();
  // Objects made by an OnDestroy during the call above are dropped here without callbacks of their
  // own.
  owned_.clear();
  view_.clear();
  names_.Clear();
  tags_.Clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  lateUpdaters_.clear();
  pendingStart_.clear();
  startBatch_.clear();
  pendingLifecycle_.clear();
  componentDestroyQueue_.clear();
  // A build left open would otherwise postpone every later Refresh.
  buildDepth_ = 0;
}

}  // namespace engine
