#pragma once
// Owns every running routine and resumes them in the routine pass of each frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

enum class RoutineWait { Ready, Time, RealTime, Frame, Child, Condition };

struct RoutineState {
  RoutineId id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerToken;
  bool survivesDeactivation = false;  // Invoke timers
  RoutineWait wait = RoutineWait::Ready;
  double wakeAt = 0.0;
  std::uint64_t frameStamp = 0;
  RoutineId child = 0;
  RoutineId parent = 0;
  std::function<bool()> condition;
  bool running = false;
  bool finished = false;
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

  std::vector<std::unique_ptr<RoutineState>> states_;
  RoutineState* current_ = nullptr;
  RoutineId nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
