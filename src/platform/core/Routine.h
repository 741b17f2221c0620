#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed once per frame by the
// engine. Write them as member functions of their component (or free functions taking
// everything by value); never as capturing lambdas, and never with reference parameters, since
// the coroutine frame outlives both. GCC 12 destroys temporaries of a co_await expression
// twice, so a WaitUntil whose lambda captures an owning value (string, shared_ptr, vector) must
// be a named local: `engine::WaitUntil w([p] {...}); co_await w;`; capturing this or a raw
// pointer is safe either way.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/core/RoutineFrames.h"
#include "platform/core/Time.h"

namespace engine {

struct RoutineState;

enum class RoutineWait : std::uint8_t { Ready, Time, RealTime, Frame, Child, Condition };

// What an awaiter writes when its routine suspends. It lives in the routine's own coroutine
// frame, so a suspension is a couple of inline stores next to the code's own state, with no
// pointer to follow first.
struct RoutineSuspension {
  std::uint64_t frameStamp = 0;  // the frame the current wait began in
  double wakeAt = 0.0;
  RoutineWait wait = RoutineWait::Ready;
};

class Routine {
 public:
  struct promise_type {
    RoutineSuspension suspension;
    RoutineState* state = nullptr;  // null outside the scheduler
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    // An ended routine waits for nothing, so the pass tells "waits a frame again" by its wait
    // alone.
    void return_void() noexcept { suspension.wait = RoutineWait::Ready; }
    void unhandled_exception() noexcept {
      suspension.wait = RoutineWait::Ready;
      error = std::current_exception();
    }
    static void* operator new(std::size_t bytes) { return routine_frames::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept {
      routine_frames::Free(frame, bytes);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await ChildRoutine(): runs the child at once, resumes the caller when the child ends.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Waits this many seconds of scaled game time.
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& s = h.promise().suspension;
    s.wait = RoutineWait::Time;
    s.wakeAt = Time::time() + seconds;
    s.frameStamp = Time::frameCount();
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of real (unscaled) time.
struct SecondsRealtime {
  explicit SecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& s = h.promise().suspension;
    s.wait = RoutineWait::RealTime;
    s.wakeAt = Time::unscaledTime() + seconds;
    s.frameStamp = Time::frameCount();
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& s = h.promise().suspension;
    s.wait = RoutineWait::Frame;
    s.frameStamp = Time::frameCount();
  }
  void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

}  // namespace engine
