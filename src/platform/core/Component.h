#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle methods in
// the documented frame order; a derived class overrides only what it needs, and components that
// do not override Update, FixedUpdate or LateUpdate are never visited per frame.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct RoutineState;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& typeName() const { return typeName_; }
  // Whether the component's class handles root motion itself (overrides OnAnimatorMove); the
  // animator then hands root motion over instead of applying it.
  bool handlesAnimatorMove() const { return hasAnimatorMove_; }
  std::string DebugName() const override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* Get() const;
  template <class T>
  T* GetInParent() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // The app went to the background (true) or came back (false); on a phone the system may end
  // a backgrounded app without another word, so this is the last sure moment to save.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Physics, delivered after the step to every component of the objects involved.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  // Animation: root motion and the IK pass.
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int /*layer*/) {}

  // Routines run while the object is active; deactivating it stops them, disabling this
  // component does not.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;
  // Starts a routine registered under a name with ExposeRoutine (animation and scene bindings).
  RoutineId StartRoutine(const std::string& name);
  // Calls fn after delay seconds of game time; survives deactivation, ends with the component.
  void Invoke(std::function<void()> fn, float delay);
  void InvokeRepeating(std::function<void()> fn, float delay, float rate);
  void CancelInvoke();

  // Methods callable by name (animation events, SendMessage, scene bindings).
  template <class T>
  void Expose(std::string methodName, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    exposed_.emplace_back(std::move(methodName), [self, method] { (self->*method)(); });
  }
  template <class T>
  void ExposeRoutine(std::string routineName, Routine (T::*method)()) {
    T* self = static_cast<T*>(this);
    exposedRoutines_.emplace_back(std::move(routineName),
                                  [self, method] { return (self->*method)(); });
  }
  // Calls the exposed method of that name; false when there is none.
  bool CallExposed(const std::string& methodName);

 protected:
  Component() = default;

 protected:
  // Engine hook beside OnEnable/OnDisable that keeps the live per-type lists (LiveList.h): true
  // just before OnEnable, false just before OnDisable.
  virtual void TrackLive(bool /*live*/) {}
  // The same for presence: awake on an active object, enabled or not.
  virtual void TrackPresence(bool /*present*/) {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Scene;
  friend class RoutineScheduler;

  SceneObject* object_ = nullptr;
  RoutineState* routines_ = nullptr;  // newest first, linked through the states
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;  // waiting in the world's start queue
  bool present_ = false;      // awake on an object active in the hierarchy
  bool destroyed_ = false;
  bool hasUpdate_ = false, hasFixedUpdate_ = false, hasLateUpdate_ = false;
  bool hasAnimatorMove_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> exposed_;
  std::vector<std::pair<std::string, std::function<Routine()>>> exposedRoutines_;
  std::vector<RoutineId> invokes_;
};

}  // namespace engine

#include "platform/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::Get() const {
  return object_->Get<T>();
}
template <class T>
T* Component::GetInParent() const {
  return object_->GetInParent<T>();
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
  return object_->GetInChildren<T>(includeInactive);
}
}  // namespace engine
