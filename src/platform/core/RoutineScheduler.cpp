#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
inline void Prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}
}  // namespace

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

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& promise = h.promise();
  promise.suspension.wait = RoutineWait::Condition;
  promise.suspension.frameStamp = Time::frameCount();
  if (promise.state) promise.state->condition = std::move(predicate);
}

RoutineScheduler& RoutineScheduler::Get() {
  // Never destroyed: components that outlive it at exit would otherwise stop their routines on
  // a scheduler already gone.
  static RoutineScheduler* scheduler = new RoutineScheduler;
  return *scheduler;
}

RoutineState& RoutineScheduler::Acquire(Component* owner, Routine::Handle h,
                                        bool survivesDeactivation) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = slotsUsed_++;
    if (slot / kChunk >= chunks_.size())
      chunks_.push_back(std::make_unique<RoutineState[]>(kChunk));
  }
  RoutineState& s = chunks_[slot / kChunk][slot % kChunk];
  const std::uint32_t generation = s.generation + 1;
  s = RoutineState{};
  s.slot = slot;
  s.generation = generation;
  s.released = false;
  s.id = (static_cast<RoutineId>(generation) << 32) | (static_cast<RoutineId>(slot) + 1);
  s.order = nextOrder_++;
  s.handle = h;
  s.owner = owner;
  s.survivesDeactivation = survivesDeactivation;
  if (owner) {
    s.nextOfOwner = owner->routines_;
    if (owner->routines_) owner->routines_->prevOfOwner = &s;
    owner->routines_ = &s;
  }
  h.promise().state = &s;
  ++live_;
  return s;
}

void RoutineScheduler::Release(RoutineState& s) {
  s.condition = nullptr;
  s.id = 0;
  s.released = true;
  freeSlots_.push_back(s.slot);
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, bool survivesDeactivation) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  RoutineState& s = Acquire(owner, h, survivesDeactivation);
  const RoutineId id = s.id;
  Resume(s);
  return id;
}

bool RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
  Routine::Handle h = child.Release();
  if (!h) return false;
  RoutineState& s = Acquire(parent.owner, h, parent.survivesDeactivation);
  s.parent = parent.id;
  parent.suspension().wait = RoutineWait::Child;
  parent.child = s.id;
  Resume(s);
  if (s.finished) {
    // Finished without waiting: the caller goes straight on.
    parent.suspension().wait = RoutineWait::Ready;
    parent.child = 0;
    return false;
  }
  return true;
}

void RoutineScheduler::Resume(RoutineState& s) {
  if (s.finished || !s.handle) return;
  if (s.suspension().wait == RoutineWait::Condition) s.condition = nullptr;
  s.suspension().wait = RoutineWait::Ready;
  s.running = true;
  ++depth_;
  s.handle.resume();
  --depth_;
  s.running = false;
  if (s.handle.done() || s.finished) [[unlikely]]
    Ended(s);
  else
    Park(s);
}

void RoutineScheduler::Ended(RoutineState& s) {
  if (!s.handle.done()) {
    Finish(s);  // stopped while it ran
    return;
  }
  if (auto error = s.handle.promise().error) {
    // A routine stopped while it ran may have outlived its owner (a scene load inside it).
    std::string where = "routine";
    if (s.owner && !s.finished)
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
  const RoutineId parent = s.parent;
  Finish(s);
  // The awaiting parent goes on in the same frame, as if the child had been inlined.
  if (parent) {
    RoutineState* p = Find(parent);
    if (p && !p->finished && p->suspension().wait == RoutineWait::Ready && !p->running) Resume(*p);
  }
}

namespace {
// Earliest wake first; among equal times the earlier started.
bool Later(const TimerEntry& a, const TimerEntry& b) {
  return a.wakeAt != b.wakeAt ? a.wakeAt > b.wakeAt : a.order > b.order;
}
bool ByOrder(const RoutineState* a, const RoutineState* b) { return a->order < b->order; }
}  // namespace

void RoutineScheduler::Park(RoutineState& s) {
  if (s.finished) return;
  switch (s.suspension().wait) {
    case RoutineWait::Time:
    case RoutineWait::RealTime:
      ParkTimer(s);
      return;
    case RoutineWait::Child:
      return;  // the child's end wakes it
    default:
      if (s.queued) return;
      if (s.order < lastActiveOrder_) activeSorted_ = false;
      lastActiveOrder_ = s.order;
      active_.push_back(&s);
      s.queued = true;
      return;
  }
}

void RoutineScheduler::ParkTimer(RoutineState& s) {
  if (s.inHeap) return;
  auto& heap = s.suspension().wait == RoutineWait::Time ? timers_ : realTimers_;
  heap.push_back({s.suspension().wakeAt, s.order, &s});
  std::push_heap(heap.begin(), heap.end(), Later);
  s.inHeap = true;
}

void RoutineScheduler::PopDue(std::vector<TimerEntry>& heap, double now,
                              std::vector<RoutineState*>& batch) {
  while (!heap.empty() && now + 1e-6 >= heap.front().wakeAt) {
    std::pop_heap(heap.begin(), heap.end(), Later);
    RoutineState* s = heap.back().state;
    heap.pop_back();
    s->inHeap = false;
    batch.push_back(s);
  }
}

void RoutineScheduler::Finish(RoutineState& s) {
  const bool wasFinished = s.finished;
  // Read before the frame, which holds the wait, is dropped.
  const bool waitsForChild = !wasFinished && s.suspension().wait == RoutineWait::Child;
  s.finished = true;
  if (!s.running && s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
  if (wasFinished) return;
  --live_;
  finished_.push_back(&s);
  if (Component* owner = s.owner) {
    if (s.prevOfOwner)
      s.prevOfOwner->nextOfOwner = s.nextOfOwner;
    else
      owner->routines_ = s.nextOfOwner;
    if (s.nextOfOwner) s.nextOfOwner->prevOfOwner = s.prevOfOwner;
    s.prevOfOwner = s.nextOfOwner = nullptr;
  }
  if (waitsForChild && s.child) {
    if (RoutineState* c = Find(s.child)) {
      c->parent = 0;
      Finish(*c);
    }
  }
  if (s.parent) {
    RoutineState* p = Find(s.parent);
    if (p && !p->finished && p->suspension().wait == RoutineWait::Child && p->child == s.id) {
      p->suspension().wait = RoutineWait::Ready;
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

void RoutineScheduler::StopAllOf(Component* owner, bool includeSurvivors) {
  if (!owner || !owner->routines_) return;
  // Ending one routine ends its children too, which may be further down this owner's list, and
  // frames dropped here may stop routines of their own: pick the ids first, then end them.
  std::vector<RoutineId> ids;
  for (RoutineState* s = owner->routines_; s; s = s->nextOfOwner)
    if (includeSurvivors || !s->survivesDeactivation) ids.push_back(s->id);
  // The owner's list runs newest first; end them in the order they were started.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it)
    if (RoutineState* s = Find(*it)) Finish(*s);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const RoutineState* s = Find(id);
  return s && !s->finished;
}

RoutineState* RoutineScheduler::Find(RoutineId id) const {
  if (id == 0) return nullptr;
  // The id carries the slot and the slot's generation: a stale id never finds a newer routine.
  const std::uint64_t slot = (id & 0xffffffffu) - 1;
  if (slot >= slotsUsed_) return nullptr;
  RoutineState& s = chunks_[slot / kChunk][slot % kChunk];
  return s.id == id ? &s : nullptr;
}

bool RoutineScheduler::Due(const RoutineState& s, std::uint64_t frame) const {
  switch (s.suspension().wait) {
    case RoutineWait::Ready:
      return true;
    case RoutineWait::Frame:
      return frame > s.suspension().frameStamp;
    case RoutineWait::Time:
      return frame > s.suspension().frameStamp && Time::time() + 1e-6 >= s.suspension().wakeAt;
    case RoutineWait::RealTime:
      return frame > s.suspension().frameStamp &&
             Time::unscaledTime() + 1e-6 >= s.suspension().wakeAt;
    case RoutineWait::Condition:
      return frame > s.suspension().frameStamp && (!s.condition || s.condition());
    case RoutineWait::Child:
      return false;
  }
  return false;
}

void RoutineScheduler::Tick() {
  // The pass walks a list of its own, so a pass started from inside a routine cannot pull the
  // list from under this one; the list's storage is kept from frame to frame.
  std::vector<RoutineState*> batch = std::move(spareBatch_);
  batch.clear();
  if (!activeSorted_) std::sort(active_.begin(), active_.end(), ByOrder);
  activeSorted_ = true;
  batch.swap(active_);
  lastActiveOrder_ = 0;
  const std::size_t waiting = batch.size();
  PopDue(timers_, Time::time(), batch);
  PopDue(realTimers_, Time::unscaledTime(), batch);
  if (batch.size() > waiting) {
    std::sort(batch.begin() + static_cast<std::ptrdiff_t>(waiting), batch.end(), ByOrder);
    std::inplace_merge(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(waiting),
                       batch.end(), ByOrder);
  }
  const std::uint64_t frame = Time::frameCount();
  // Thousands of waiting routines outgrow the caches, and each resume would wait for its state
  // and then for its frame: ask for the states some routines ahead and, once those are in, for
  // their frames.
  constexpr std::size_t kStateAhead = 48, kFrameAhead = 24;
  // Routines that wait a frame again stay where they are in this list, moved up over the ones
  // that left it; it becomes next frame's list.
  std::size_t kept = 0;
  const std::size_t count = batch.size();
  for (std::size_t k = 0; k < count; ++k) {
    RoutineState* s = batch[k];
    if (k + kStateAhead < count) Prefetch(batch[k + kStateAhead]);
    if (k + kFrameAhead < count) {
      if (const RoutineState* ahead = batch[k + kFrameAhead]; ahead->handle) {
        // A frame holds the promise and the routine's own state: two lines, mostly.
        const auto* f = static_cast<const char*>(ahead->handle.address());
        Prefetch(f);
        Prefetch(f + 64);
      }
    }
    try {
      if (!s->finished) [[likely]] {
        // The common case, a routine that waits a frame at a time, without the general path.
        // Only a running routine's state is never given back, so no depth count is kept here;
        // and whatever it awaits next sets its wait, so the old one is left in place.
        RoutineSuspension& wait = s->suspension();
        if (wait.wait == RoutineWait::Frame && wait.frameStamp < frame) [[likely]] {
          s->running = true;
          s->handle.resume();
          s->running = false;
          // An ended routine's wait is Ready, so this also says it has not ended.
          if (wait.wait == RoutineWait::Frame && !s->finished) [[likely]] {
            batch[kept++] = s;
            continue;
          }
          s->queued = false;
          if (s->handle.done() || s->finished)
            Ended(*s);
          else
            Park(*s);
          continue;
        }
      }
      s->queued = false;
      if (s->finished) continue;  // kept only while filed; Compact gives the slot back
      if (!Due(*s, frame)) {
        Park(*s);
        continue;
      }
      Resume(*s);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine failed: ") + e.what());
      s->queued = false;
      Finish(*s);
    }
  }
  // Next frame's list: the ones kept, in start order, then whatever was filed meanwhile.
  batch.resize(kept);
  if (active_.empty()) {
    activeSorted_ = true;
  } else {
    const bool inOrder =
        activeSorted_ && (batch.empty() || batch.back()->order < active_.front()->order);
    batch.insert(batch.end(), active_.begin(), active_.end());
    activeSorted_ = inOrder;
  }
  active_.swap(batch);
  lastActiveOrder_ = active_.empty() ? 0 : active_.back()->order;
  batch.clear();
  spareBatch_ = std::move(batch);
  Compact();
}

void RoutineScheduler::Compact() {
  if (finished_.empty() || depth_ > 0) return;
  // Finished routines still filed in a heap or the next frame's list are freed once they leave.
  std::erase_if(finished_, [this](RoutineState* s) {
    if (s->running || s->inHeap || s->queued) return false;
    Release(*s);
    return true;
  });
}

void RoutineScheduler::Clear() {
  // Dropping a frame or a condition runs destructors, which may call back in here: empty the
  // scheduler first, then drop them. The slots stay, with their generations, so an id from
  // before never finds a routine started after.
  std::vector<Routine::Handle> frames;
  std::vector<std::function<bool()>> conditions;
  freeSlots_.clear();
  finished_.clear();
  for (std::uint32_t slot = slotsUsed_; slot-- > 0;) {
    RoutineState& s = chunks_[slot / kChunk][slot % kChunk];
    if (!s.released) {
      if (s.owner && !s.finished) s.owner->routines_ = nullptr;
      s.owner = nullptr;
      s.queued = s.inHeap = false;
      if (s.running) {
        // Cleared from inside itself: it ends when it suspends, and its slot goes after that.
        s.finished = true;
        finished_.push_back(&s);
        continue;
      }
      if (s.handle) frames.push_back(s.handle);
      conditions.push_back(std::move(s.condition));
      s.handle = {};
      s.id = 0;
      s.released = true;
    }
    freeSlots_.push_back(slot);
  }
  live_ = 0;
  active_.clear();
  timers_.clear();
  realTimers_.clear();
  activeSorted_ = true;
  lastActiveOrder_ = 0;
  for (Routine::Handle h : frames) h.destroy();
}

}  // namespace engine
