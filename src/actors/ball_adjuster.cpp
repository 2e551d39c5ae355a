/*
 * Stores the component's own transform in a member on Awake.
 */
#include "actors/ball_adjuster.h"

#include "platform/scene/transform.h"

namespace ka {

void BallAdjuster::Awake() { _transform = &transform(); }

}  // namespace ka
