#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  RoutineState* ps = parent.promise().state;
  if (!ps) {
    // Awaited outside the scheduler: nothing can resume the caller later, so run it through now.
    Log::Error("routine awaited a child outside the scheduler; the child was dropped");
    return false;
  }
  return RoutineScheduler::Get().StartChild(*ps, std::move(*this));
}

namespace {
RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
}  // namespace

void Seconds::await_suspend(Routine::Handle h) const {
  if (auto* s = StateOf(h)) {
    s->wait = RoutineWait::Time;
    s->wakeAt = Time::time() + seconds;
    s->frameStamp = Time::frameCount();
  }
}

void SecondsRealtime::await_suspend(Routine::Handle h) const {
  if (auto* s = StateOf(h)) {
    s->wait = RoutineWait::RealTime;
    s->wakeAt = Time::unscaledTime() + seconds;
    s->frameStamp = Time::frameCount();
  }
}

void NextFrame::await_suspend(Routine::Handle h) const {
  if (auto* s = StateOf(h)) {
    s->wait = RoutineWait::Frame;
    s->frameStamp = Time::frameCount();
  }
}

void WaitUntil::await_suspend(Routine::Handle h) {
  if (auto* s = StateOf(h)) {
    s->wait = RoutineWait::Condition;
    s->condition = std::move(predicate);
    s->frameStamp = Time::frameCount();
  }
}

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler scheduler;
  return scheduler;
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, bool survivesDeactivation) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto state = std::make_unique<RoutineState>();
  RoutineState& s = *state;
  s.id = nextId_++;
  s.handle = h;
  s.owner = owner;
  if (owner) s.ownerToken = owner->token();
  s.survivesDeactivation = survivesDeactivation;
  h.promise().state = &s;
  states_.push_back(std::move(state));
  const RoutineId id = s.id;
  Resume(s);
  return id;
}

bool RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
  Routine::Handle h = child.Release();
  if (!h) return false;
  auto state = std::make_unique<RoutineState>();
  RoutineState& s = *state;
  s.id = nextId_++;
  s.handle = h;
  s.owner = parent.owner;
  s.ownerToken = parent.ownerToken;
  s.survivesDeactivation = parent.survivesDeactivation;
  s.parent = parent.id;
  h.promise().state = &s;
  states_.push_back(std::move(state));
  parent.wait = RoutineWait::Child;
  parent.child = s.id;
  Resume(s);
  if (s.finished) {
    // Finished without waiting: the caller goes straight on.
    parent.wait = RoutineWait::Ready;
    parent.child = 0;
    return false;
  }
  return true;
}

void RoutineScheduler::Resume(RoutineState& s) {
  if (s.finished || !s.handle) return;
  s.wait = RoutineWait::Ready;
  s.condition = nullptr;
  RoutineState* previous = current_;
  current_ = &s;
  s.running = true;
  ++depth_;
  s.handle.resume();
  --depth_;
  s.running = false;
  current_ = previous;

  if (s.handle.done()) {
    if (auto error = s.handle.promise().error) {
      std::string where = "routine";
      if (s.owner && !s.ownerToken.expired())
        where = s.owner->typeName() + " routine on '" + s.owner->gameObject().name() + "'";
      try {
        std::rethrow_exception(error);
      } catch (const MissingReference& e) {
        Log::Error(where + " stopped: missing reference '" + e.field() + "'");
      } catch (const std::exception& e) {
        Log::Error(where + " stopped: " + e.what());
      } catch (...) {
        Log::Error(where + " stopped by an unknown error");
      }
    }
    Finish(s);
    // The awaiting parent goes on in the same frame, as if the child had been inlined.
    if (s.parent) {
      RoutineState* p = Find(s.parent);
      if (p && !p->finished && p->wait == RoutineWait::Ready && !p->running) Resume(*p);
    }
  } else if (s.finished) {
    Finish(s);
  }
}

void RoutineScheduler::Finish(RoutineState& s) {
  const bool wasFinished = s.finished;
  s.finished = true;
  dirty_ = true;
  if (!s.running && s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
  if (wasFinished) return;
  if (s.wait == RoutineWait::Child && s.child) {
    if (RoutineState* c = Find(s.child)) {
      c->parent = 0;
      Finish(*c);
    }
  }
  if (s.parent) {
    RoutineState* p = Find(s.parent);
    if (p && !p->finished && p->wait == RoutineWait::Child && p->child == s.id) {
      p->wait = RoutineWait::Ready;
      p->child = 0;
    }
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  if (RoutineState* s = Find(id)) {
    s->parent = 0;  // a stopped child does not resume its parent early this frame
    Finish(*s);
  }
}

void RoutineScheduler::StopAllOf(const Component* owner, bool includeSurvivors) {
  for (auto& s : states_) {
    if (s->owner == owner && !s->finished && (includeSurvivors || !s->survivesDeactivation))
      Finish(*s);
  }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const RoutineState* s = Find(id);
  return s && !s->finished;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

RoutineState* RoutineScheduler::Find(RoutineId id) const {
  if (id == 0) return nullptr;
  // Ids grow with position, so a binary search finds the state without a map.
  auto it = std::lower_bound(states_.begin(), states_.end(), id,
                             [](const auto& s, RoutineId v) { return s->id < v; });
  if (it != states_.end() && (*it)->id == id) return it->get();
  return nullptr;
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
  if (Time::frameCount() <= s.frameStamp && s.wait != RoutineWait::Ready) return false;
  switch (s.wait) {
    case RoutineWait::Ready:
      return true;
    case RoutineWait::Time:
      return Time::time() + 1e-6 >= s.wakeAt;
    case RoutineWait::RealTime:
      return Time::unscaledTime() + 1e-6 >= s.wakeAt;
    case RoutineWait::Frame:
      return true;
    case RoutineWait::Condition:
      return !s.condition || s.condition();
    case RoutineWait::Child:
      return false;
  }
  return false;
}

void RoutineScheduler::Tick() {
  const std::size_t n = states_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* s = states_[i].get();
    if (s->finished) continue;
    if (s->owner && s->ownerToken.expired()) {
      Finish(*s);
      continue;
    }
    if (!Ready(*s)) continue;
    try {
      Resume(*s);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine failed: ") + e.what());
      Finish(*s);
    }
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_ || depth_ > 0) return;
  dirty_ = false;
  states_.erase(std::remove_if(states_.begin(), states_.end(),
                               [](const auto& s) { return s->finished && !s->running; }),
                states_.end());
}

void RoutineScheduler::Clear() {
  for (auto& s : states_)
    if (s->handle && !s->running) s->handle.destroy();
  states_.clear();
  current_ = nullptr;
  dirty_ = false;
}

}  // namespace engine
