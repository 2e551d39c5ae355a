// TransformWorldPositionAnimator: walks a scene node along its waypoints, in order, each after
// its own delay and with its own ease; the next cycle walks them again from wherever the node is.
// It has no start delay, duration or rest of its own: a cycle is the whole walk.
#pragma once
#include <vector>

#include "effects/component_animator.h"
#include "effects/transform_world_position_animator_data.h"

namespace ka {

class TransformWorldPositionAnimator : public ComponentAnimator {
 public:
  Transform* _transform = nullptr;  // own node, on creation
  /// At least one.
  std::vector<TransformWorldPositionAnimatorData> _transformWorldPositionAnimatorDataArray;

  /// The length of the whole walk: every delay and every duration.
  float CycleWait() const override;
  const char* TypeName() const override { return "TransformWorldPositionAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
  bool HasStartDelay() const override { return false; }
};

}  // namespace ka
