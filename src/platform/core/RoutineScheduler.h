#pragma once
// Owns every running routine and resumes them in the routine pass of each frame. A routine
// waiting for time sits in a timer heap and costs nothing until its time comes; the others
// (next frame, conditions, ready) sit in a list swapped for a fresh one each frame. Routines due
// in the same frame resume in the order they were started.
//
// A resume touches one cache line of its routine's state and its coroutine frame, both of which
// live in pools side by side with the other routines'. No lookup, allocation or owner check
// happens per resume: an owner that goes away stops its routines itself (Component's destructor
// and the world's destroy paths), so a routine still queued always has a live owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

// What the frame's routine pass reads of a waiting routine comes first, in one cache line; what
// it waits for is in its coroutine frame, beside the code's own state.
struct alignas(64) RoutineState {
  bool running = false;
  bool finished = false;
  bool queued = false;                // in the list of routines to look at next frame
  bool inHeap = false;                // in a timer heap, waiting for wakeAt
  bool survivesDeactivation = false;  // Invoke timers
  bool released = true;               // the slot is on the free list
  Routine::Handle handle;
  std::uint64_t order = 0;  // start order, for resuming same-frame routines in order
  RoutineId id = 0;         // 0 while the slot is free
  Component* owner = nullptr;
  // Cold: child routines, the owner's list, conditions.
  RoutineId parent = 0;
  RoutineId child = 0;
  RoutineState* prevOfOwner = nullptr;
  RoutineState* nextOfOwner = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  std::function<bool()> condition;

  // Only while not finished: a finished routine's frame is gone.
  RoutineSuspension& suspension() const { return handle.promise().suspension; }
};

struct TimerEntry {
  double wakeAt;
  std::uint64_t order;
  RoutineState* state;
};

class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  RoutineId Start(Component* owner, Routine routine, bool survivesDeactivation = false);
  void Stop(RoutineId id);
  void StopAllOf(Component* owner, bool includeSurvivors);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const { return live_; }

  // One routine pass of the frame.
  void Tick();
  void Clear();

  // Used by a routine awaiting a child routine.
  bool StartChild(RoutineState& parent, Routine child);

 private:
  static constexpr std::size_t kChunk = 1024;  // states per pool chunk (stable addresses)

  RoutineState& Acquire(Component* owner, Routine::Handle h, bool survivesDeactivation);
  void Release(RoutineState& s);
  RoutineState* Find(RoutineId id) const;
  void Resume(RoutineState& s);
  // What follows a resume that ended the routine (returned, threw or was stopped meanwhile).
  void Ended(RoutineState& s);
  void Finish(RoutineState& s);
  bool Due(const RoutineState& s, std::uint64_t frame) const;
  void Compact();
  // Files a suspended routine where its wait will be looked at.
  void Park(RoutineState& s);
  void ParkTimer(RoutineState& s);
  void PopDue(std::vector<TimerEntry>& heap, double now, std::vector<RoutineState*>& batch);

  std::vector<std::unique_ptr<RoutineState[]>> chunks_;
  std::uint32_t slotsUsed_ = 0;           // slots handed out at least once
  std::vector<std::uint32_t> freeSlots_;  // reused last-freed first, while still in cache
  std::vector<RoutineState*> finished_;   // finished, slot not yet given back
  std::size_t live_ = 0;
  std::uint64_t nextOrder_ = 1;

  std::vector<RoutineState*> active_;      // to look at next frame
  bool activeSorted_ = true;               // active_ is in start order
  std::uint64_t lastActiveOrder_ = 0;      // order of active_'s last entry
  std::vector<RoutineState*> spareBatch_;  // storage for the next pass's list
  std::vector<TimerEntry> timers_, realTimers_;
  int depth_ = 0;
};

}  // namespace engine
