/*
 * A pointer press goes straight to Press, which ignores it without a player or outside play and
 * otherwise triggers the chosen action.
 */
#include "actors/player_action_button.h"

#include "actors/actor_world.h"
#include "actors/player_controller.h"

namespace ka {

void PlayerActionButton::Press() {
  PlayerController* player = PlayerController::Instance;
  if (!player || !ActorWorld::GamePlaying()) return;
  if (_action == ActionType::Jump) {
    player->DoJump();
  } else {
    player->DoKick();
  }
}

void PlayerActionButton::OnPointerDown(PointerEventData& /*eventData*/) { Press(); }

}  // namespace ka
