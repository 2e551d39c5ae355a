/*
 * Turns the waypoint list into one sequence of waits and moves, and sums the same list for the
 * cycle's length, so a timing change in BuildCycle needs a matching one in CycleWait. Target
 * positions are read while the sequence is built, not while it plays.
 */
#include "effects/transform_world_position_animator.h"

#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"

namespace ka {

void TransformWorldPositionAnimator::Capture() {
  _transform = &transform();
  if (_transformWorldPositionAnimatorDataArray.empty())
    Log::Error("EFFECTS: [" + gameObject().name() + "] its TransformWorldPositionAnimator has no waypoints");
}

float TransformWorldPositionAnimator::CycleWait() const {
  float total = 0.0f;
  // Waypoints of 0.5 + 1 and 0 + 2 seconds give 3.5; an empty list gives 0.
  for (const auto& w : _transformWorldPositionAnimatorDataArray) total += w.DelayUntilStart + w.Duration;
  return total;
}

void TransformWorldPositionAnimator::BuildCycle(Sequence& sequence) {
  for (const auto& w : _transformWorldPositionAnimatorDataArray) {
    sequence.AppendInterval(w.DelayUntilStart);
    if (w.Position)
      sequence.Append(TransformTweens::Move(*_transform, w.Position->localPosition(), w.Duration).SetEase(w.EaseType));
    else
      sequence.AppendInterval(w.Duration);  // a waypoint with no node keeps its time
  }
}

void TransformWorldPositionAnimator::BuildRestore(Sequence& sequence) {
  // front() on an empty vector is undefined behaviour, so an empty walk appends nothing.
  if (_transformWorldPositionAnimatorDataArray.empty()) return;
  const auto& first = _transformWorldPositionAnimatorDataArray.front();
  // The restore goes to the first waypoint, not to where the node stood at Capture, which stores
  // no position.
  if (first.Position)
    sequence.Append(TransformTweens::Move(*_transform, first.Position->localPosition(), 0.0f).SetEase(first.EaseType));
}

}  // namespace ka
