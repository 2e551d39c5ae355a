// CounterRoll: the roll-up the on-screen counters share — from the number shown to a new one over
// a given time in game time (so it halts while the world is paused).
#pragma once
#include <functional>

#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ka::CounterRoll {

/// Counts on `owner` from `shown` to `target` over `duration` seconds (at once for 0), calling
/// `show` with each number; a count already running in `running` stops where it is first. A hidden
/// counter has no frames to count in, so it shows the target at once.
void Start(Component& owner, RoutineHandle& running, int shown, int target, float duration,
           std::function<void(int)> show);

}  // namespace ka::CounterRoll
