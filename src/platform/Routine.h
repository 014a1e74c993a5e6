#pragma once
// Routines: C++20 coroutines owned by a component and stepped by the scene on game time.
//
//   Platform::Routine Blink() {
//     co_await Platform::Wait(0.5f);   // seconds of game time (scaled frame time)
//     co_await Platform::NextFrame();
//     co_await Platform::EndOfFrame(); // after layout and rendering of this frame
//     co_await OtherRoutine();         // runs another routine to its end
//   }
//   handle = StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It stops when its component is disabled or
// destroyed, or its object deactivated, or through StopRoutine(handle). Member functions make
// good routines; lambdas with captures do not (the captures die with the lambda object).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Platform {

// What a suspended routine waits for.
enum class RoutineWait : uint8_t { None, Seconds, NextFrame, EndOfFrame, Until };

// A routine's coroutine; moved into the scene by StartRoutine, which then owns and steps it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;                         // game time, for Seconds
    std::function<bool()> until;                 // for Until
    std::coroutine_handle<promise_type> child;   // routine this one awaits
    std::coroutine_handle<promise_type> parent;  // routine awaiting this one
    bool* stopFlag = nullptr;                    // set while owned by the scheduler

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over: this object no longer destroys it.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  // Holds a coroutine (not yet released).
  bool Valid() const { return bool(handle_); }

  // co_await on a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
    Handle child = Release();
    awaiting.promise().child = child;
    awaiting.promise().wait = RoutineWait::None;
    child.promise().parent = awaiting;
    child.promise().stopFlag = awaiting.promise().stopFlag;
    return child;  // the child starts at once, in the awaiting routine's turn
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

double CurrentGameTime();  // the current scene's game time, for waits

// co_await Wait(s): resumes once `s` seconds of game time have passed.
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::Seconds;
    h.promise().resumeAt = CurrentGameTime() + seconds;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::NextFrame; }
  void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after this frame's layout and rendering.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }
  void await_resume() const noexcept {}
};

// co_await WaitUntil(condition): resumes in the first routine step where the condition holds
// (at once when it already does).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = RoutineWait::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine; a stale or empty handle stops nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Platform
