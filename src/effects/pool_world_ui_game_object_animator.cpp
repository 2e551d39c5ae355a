/*
 * Hands the pop-up to the pool its requester named; without a controller it logs an error and
 * stays out.
 */
#include "effects/pool_world_ui_game_object_animator.h"

#include <string>

#include "platform/log/log.h"

namespace ka {

void PoolWorldUIGameObjectAnimator::ReturnToPool() {
  if (!PoolController::Instance) {
    Log::Error("POOL: [" + gameObject().name() + "] no PoolController to return it to");
    return;
  }
  PoolController::Instance->ReturnPooledObject(_returnPoolType, gameObject());
}

}  // namespace ka
