// Routine: a timed sequence as a C++20 coroutine.
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};        // scaled game time
//     co_await WaitForSecondsRealtime{1};   // real time, runs while the game is paused
//     co_await NextFrame{};
//     co_await WaitUntil{[&] { return ready; }};
//     co_await Other();                     // runs Other to its end first
//   }
//
// Started with Component::StartRoutine; the first step runs inside that call, up to the first
// wait. The engine resumes routines once a frame, after every Update.
//
// A coroutine lambda must not capture: the lambda object is gone before the routine resumes. Use
// a member function or pass what the routine needs as parameters (they live in its frame).
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace ka {

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
struct WaitUntil { std::function<bool()> predicate; };

using RoutineHandle = std::uint64_t;

class Routine {
 public:
  enum class WaitKind { None, GameTime, RealTime, Frame, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;              // clock value to reach, for timed waits
    std::uint64_t frame = 0;         // frame of the wait; nothing resumes in the same frame
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;  // the routine we wait on (owned)
    std::exception_ptr error;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine child);
    ~promise_type();

    // Frames come from per-size free lists kept for the program's life: starting a routine in
    // the middle of a round (a counter roll, a hit pause) allocates nothing once one of its size
    // has ended before.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); _h = std::exchange(o._h, {}); }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(_h); }
  bool done() const { return !_h || _h.done(); }
  /// Gives up ownership of the coroutine (the scheduler takes it).
  Handle Release() { return std::exchange(_h, {}); }

  /// Resumes the innermost waiting step if its wait is over; returns true when the routine ended.
  /// Errors thrown inside are rethrown here.
  static bool Step(Handle h, double gameTime, double realTime, std::uint64_t frame);
  /// Runs the first step (up to the first wait).
  static bool Begin(Handle h, double gameTime, double realTime, std::uint64_t frame);

 private:
  void Reset() { if (_h) { _h.destroy(); _h = {}; } }
  Handle _h{};
};

}  // namespace ka
