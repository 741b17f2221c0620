#pragma once
// Owns every running routine and resumes them in the routine pass of each frame. A routine
// waiting for time sits in a timer heap and costs nothing until its time comes; the others
// (next frame, conditions, ready) are looked at once per frame. Routines due in the same frame
// resume in the order they were started.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

struct TimerEntry {
  double wakeAt;
  std::uint64_t id;
  struct RoutineState* state;
};

enum class RoutineWait : std::uint8_t { Ready, Time, RealTime, Frame, Child, Condition };

// What the frame's routine pass reads of every waiting routine comes first, in one cache line.
struct RoutineState {
  RoutineId id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerToken;
  std::uint64_t frameStamp = 0;
  RoutineWait wait = RoutineWait::Ready;
  bool running = false;
  bool finished = false;
  bool queued = false;                // in the scheduler's list of routines to look at next frame
  bool inHeap = false;                // in a timer heap, waiting for wakeAt
  bool survivesDeactivation = false;  // Invoke timers
  double wakeAt = 0.0;
  RoutineId child = 0;
  RoutineId parent = 0;
  std::function<bool()> condition;
};

class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  RoutineId Start(Component* owner, Routine routine, bool survivesDeactivation = false);
  void Stop(RoutineId id);
  void StopAllOf(const Component* owner, bool includeSurvivors);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

  // One routine pass of the frame.
  void Tick();
  void Clear();

  // Used by the awaiters.
  RoutineState* Current() const { return current_; }
  bool StartChild(RoutineState& parent, Routine child);

 private:
  RoutineState* Find(RoutineId id) const;
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  bool Ready(const RoutineState& s) const;
  void Compact();
  // Files a suspended routine where its wait will be looked at.
  void Park(RoutineState& s);
  void PopDue(std::vector<TimerEntry>& heap, double now);

  std::vector<std::unique_ptr<RoutineState>> states_;
  std::vector<RoutineState*> active_;  // to look at next frame
  bool activeSorted_ = true;           // active_ is in start order
  RoutineId lastActiveId_ = 0;         // id of active_'s last entry
  std::vector<RoutineState*> batch_;   // this frame's candidates
  std::vector<TimerEntry> timers_, realTimers_;
  RoutineState* current_ = nullptr;
  RoutineId nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
