// PoolWorldUIGameObjectAnimator: a pop-up that may live in any pool; the requester tells it which
// one to return to (WorldUIGameObject as a rule) and sets any text itself.
#pragma once
#include "effects/pool_controller.h"
#include "effects/pool_world_ui_animator.h"

namespace ka {

class PoolWorldUIGameObjectAnimator : public PoolWorldUIAnimator {
 public:
  PoolController::PoolType _returnPoolType = PoolController::PoolType::WorldUIGameObject;

  void SetReturnPoolType(PoolController::PoolType poolType) { _returnPoolType = poolType; }
  /// Starts the run if none is in progress.
  void StartAnimation() { BeginRun(); }

  const char* TypeName() const override { return "PoolWorldUIGameObjectAnimator"; }

 protected:
  void ReturnToPool() override;
};

}  // namespace ka
