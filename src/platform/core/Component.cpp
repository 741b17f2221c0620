/*
 * Ties a component to the shared services that act on it: enabling goes through the World, while
 * routines and delayed calls go to the RoutineScheduler with the component as owner. Invoke and
 * InvokeRepeating are themselves small routines, whose ids are kept in invokes_ so that
 * CancelInvoke can stop them without touching other routines. Once destroyed_ is set, no new
 * routine or delayed call is accepted through these methods.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// fn is taken by value so that it lives in the coroutine's frame; a reference could dangle by the
// time the delay is over.
Routine InvokeAfter(std::function<void()> fn, float delay) {
  co_await Seconds(delay);
  fn();
}
// With delay 2 and rate 0.5 the calls fall due at about 2, 2.5 and 3 seconds. A rate of zero or
// less waits one frame instead, so the endless loop still suspends after each call.
Routine InvokeEvery(std::function<void()> fn, float delay, float rate) {
  co_await Seconds(delay);
  for (;;) {
    fn();
    if (rate > 0.f)
      co_await Seconds(rate);
    else
      co_await NextFrame();
  }
}
}  // namespace

Component::~Component() {
  // The scheduler resumes routines without asking whether their owner still lives; a component
  // freed with routines left (one started by an Invoke in OnDestroy) ends them here.
  if (routines_) RoutineScheduler::Get().StopAllOf(this, true);
  Expire();
}

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

std::string Component::DebugName() const { return object_ ? object_->name() : typeName_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Get().Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
  // The enabled flag alone is not enough: enabledState_ keeps this false until the component has
  // reached its OnEnable.
  return enabled_ && !destroyed_ && enabledState_ && object_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
  if (destroyed_ || !object_->activeInHierarchy()) {
    // Same as the engines we copy the habit from: an inactive object cannot run routines.
    Log::Warning(typeName_ + " on '" + object_->name() +
                 "': routine not started because the object is inactive");
    return 0;
  }
  return RoutineScheduler::Get().Start(this, std::move(routine));
}

RoutineId Component::StartRoutine(const std::string& name) {
  // The first match wins, and its routine object is made before the other overload checks whether
  // it may start.
  for (auto& [n, make] : exposedRoutines_)
    if (n == name) return StartRoutine(make());
  Log::Error(typeName_ + " on '" + object_->name() + "': no routine named '" + name + "'");
  return 0;
}

void Component::StopRoutine(RoutineId id) {
  // 0 is what a refused StartRoutine returns, so it can be passed here unchecked.
  if (id) RoutineScheduler::Get().Stop(id);
}

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAllOf(this, false); }

bool Component::IsRoutineRunning(RoutineId id) const {
  return RoutineScheduler::Get().IsRunning(id);
}

void Component::Invoke(std::function<void()> fn, float delay) {
  if (destroyed_) return;
  // Drops the ids of calls that have already finished, or the list would grow with every Invoke.
  std::erase_if(invokes_, [](RoutineId id) { return !RoutineScheduler::Get().IsRunning(id); });
  invokes_.push_back(RoutineScheduler::Get().Start(this, InvokeAfter(std::move(fn), delay), true));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  if (destroyed_) return;
  invokes_.push_back(
      RoutineScheduler::Get().Start(this, InvokeEvery(std::move(fn), delay, rate), true));
}

void Component::CancelInvoke() {
  for (RoutineId id : invokes_) RoutineScheduler::Get().Stop(id);
  invokes_.clear();
}

bool Component::CallExposed(const std::string& methodName) {
  for (auto& [n, fn] : exposed_)
    if (n == methodName) {
      fn();
      return true;
    }
  return false;
}

}  // namespace engine
