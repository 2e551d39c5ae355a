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

// Routine frames by size class (64-byte steps up to 2 KiB), each class a list threaded through
// the free frames themselves. Larger frames go straight to the heap. Under AddressSanitizer every
// frame is a plain allocation, so a frame used after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;

struct FreeFrame {
  FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kFrameClasses] = {};

std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (!kPooled || c >= kFrameClasses) return ::operator new(size);
  if (FreeFrame* f = t_freeFrames[c]) {
    t_freeFrames[c] = f->next;
    return f;
  }
  return ::operator new((c + 1) * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (!kPooled || c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = t_freeFrames[c];
  t_freeFrames[c] = f;
}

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
