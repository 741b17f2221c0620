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
  if (s.wait == RoutineWait::Condition) s.condition = nullptr;
  s.wait = RoutineWait::Ready;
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
  } else {
    Park(s);
  }
}

namespace {
// Earliest wake first; among equal times the earlier started.
bool Later(const TimerEntry& a, const TimerEntry& b) {
  return a.wakeAt != b.wakeAt ? a.wakeAt > b.wakeAt : a.id > b.id;
}
bool ById(const RoutineState* a, const RoutineState* b) { return a->id < b->id; }
}  // namespace

void RoutineScheduler::Park(RoutineState& s) {
  if (s.finished) return;
  switch (s.wait) {
    case RoutineWait::Time:
    case RoutineWait::RealTime: {
      if (s.inHeap) return;
      auto& heap = s.wait == RoutineWait::Time ? timers_ : realTimers_;
      heap.push_back({s.wakeAt, s.id, &s});
      std::push_heap(heap.begin(), heap.end(), Later);
      s.inHeap = true;
      return;
    }
    case RoutineWait::Child:
      return;  // the child's end wakes it
    default:
      if (s.queued) return;
      if (!active_.empty() && lastActiveId_ > s.id) activeSorted_ = false;
      lastActiveId_ = s.id;
      active_.push_back(&s);
      s.queued = true;
      return;
  }
}

void RoutineScheduler::PopDue(std::vector<TimerEntry>& heap, double now) {
  while (!heap.empty() && now + 1e-6 >= heap.front().wakeAt) {
    std::pop_heap(heap.begin(), heap.end(), Later);
    RoutineState* s = heap.back().state;
    heap.pop_back();
    s->inHeap = false;
    batch_.push_back(s);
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
      if (!p->running) Park(*p);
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
  batch_.clear();
  if (!activeSorted_) std::sort(active_.begin(), active_.end(), ById);
  activeSorted_ = true;
  batch_.swap(active_);
  lastActiveId_ = 0;
  const std::size_t waiting = batch_.size();
  PopDue(timers_, Time::time());
  PopDue(realTimers_, Time::unscaledTime());
  if (batch_.size() > waiting) {
    std::sort(batch_.begin() + static_cast<std::ptrdiff_t>(waiting), batch_.end(), ById);
    std::inplace_merge(batch_.begin(), batch_.begin() + static_cast<std::ptrdiff_t>(waiting),
                       batch_.end(), ById);
  }
  for (std::size_t i = 0; i < batch_.size(); ++i) {
    RoutineState* s = batch_[i];
    s->queued = false;
    if (s->finished) {
      dirty_ = true;  // it was kept only while filed; now it can go
      continue;
    }
    if (s->owner && s->ownerToken.expired()) {
      Finish(*s);
      continue;
    }
    if (!Ready(*s)) {
      Park(*s);
      continue;
    }
    try {
      Resume(*s);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine failed: ") + e.what());
      Finish(*s);
    }
  }
  batch_.clear();
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_ || depth_ > 0) return;
  dirty_ = false;
  // Finished routines still filed in a heap or the next frame's list are freed once they leave.
  states_.erase(std::remove_if(states_.begin(), states_.end(),
                               [](const auto& s) {
                                 return s->finished && !s->running && !s->inHeap && !s->queued;
                               }),
                states_.end());
}

void RoutineScheduler::Clear() {
  for (auto& s : states_)
    if (s->handle && !s->running) s->handle.destroy();
  states_.clear();
  active_.clear();
  batch_.clear();
  timers_.clear();
  realTimers_.clear();
  activeSorted_ = true;
  lastActiveId_ = 0;
  current_ = nullptr;
  dirty_ = false;
}

}  // namespace engine
