#include "ui/counter_roll.h"

#include <cmath>

#include "platform/time/time.h"

namespace ka::CounterRoll {
namespace {

// `running` belongs to the owner, whose routines stop before it goes.
Routine CountTo(int start, int target, float duration, std::function<void(int)> show, RoutineHandle* running) {
  const float span = static_cast<float>(static_cast<long long>(target) - start);
  float timer = 0.0f;
  while (timer < duration) {
    show(static_cast<int>(std::trunc(start + static_cast<double>(span * timer / duration))));
    co_await NextFrame{};
    timer += Time::DeltaTime();
  }
  show(target);
  *running = 0;
}

}  // namespace

void Start(Component& owner, RoutineHandle& running, int shown, int target, float duration,
           std::function<void(int)> show) {
  if (running != 0) {
    owner.StopRoutine(running);  // the number shown stays where it was
    running = 0;
  }
  if (!owner.isActiveAndEnabled()) {
    show(target);
    return;
  }
  running = owner.StartRoutine(CountTo(shown, target, duration, std::move(show), &running));
}

}  // namespace ka::CounterRoll
