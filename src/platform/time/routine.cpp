#include "platform/time/routine.h"

#include "platform/time/engine.h"

namespace ka {
namespace {

struct Clock {
  double game, real;
  std::uint64_t frame;
};

Clock Now() {
  Engine* e = Engine::Current();
  if (!e) return {0.0, 0.0, 0};
  return {e->gameTime(), e->realTime(), e->frameCount()};
}

// Timed waits resume once the clock has reached the target; the tolerance absorbs the rounding of
// summing many frame deltas (thirty frames of 1/60 s must count as half a second).
constexpr double kTolerance = 1e-7;

}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  const Clock c = Now();
  wait = WaitKind::GameTime;
  until = c.game + w.seconds;
  frame = c.frame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  const Clock c = Now();
  wait = WaitKind::RealTime;
  until = c.real + w.seconds;
  frame = c.frame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  frame = Now().frame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  predicate = std::move(w.predicate);
  frame = Now().frame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine c) {
  wait = WaitKind::Child;
  frame = Now().frame;
  child = c.Release();
  if (child) {
    const Clock now = Now();
    Begin(child, now.game, now.real, now.frame);  // the awaited routine starts at once
  }
  return {};
}

Routine::promise_type::~promise_type() {
  if (child) child.destroy();
}

bool Routine::Begin(Handle h, double, double, std::uint64_t) {
  h.resume();
  if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
  return h.done();
}

bool Routine::Step(Handle h, double gameTime, double realTime, std::uint64_t frame) {
  if (h.done()) return true;
  promise_type& p = h.promise();
  switch (p.wait) {
    case WaitKind::None: break;
    case WaitKind::GameTime:
      if (frame <= p.frame || gameTime + kTolerance < p.until) return false;
      break;
    case WaitKind::RealTime:
      if (frame <= p.frame || realTime + kTolerance < p.until) return false;
      break;
    case WaitKind::Frame:
      if (frame <= p.frame) return false;
      break;
    case WaitKind::Until:
      if (frame <= p.frame || !p.predicate || !p.predicate()) return false;
      break;
    case WaitKind::Child:
      if (p.child && !p.child.done() && !Step(p.child, gameTime, realTime, frame)) return false;
      if (p.child) {
        p.child.destroy();
        p.child = {};
      }
      break;
  }
  p.wait = WaitKind::None;
  p.predicate = nullptr;
  h.resume();
  if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
  return h.done();
}

}  // namespace ka
