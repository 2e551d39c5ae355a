/*
 * Sets its object's active state from the age bracket; without a UIPrivacyController the player
 * counts as not under age, so the object is switched on.
 */
#include "services/game_object_disabled_on_under_age.h"

#include "platform/scene/game_object.h"
#include "services/ui_privacy_controller.h"

namespace ka {

void GameObjectDisabledOnUnderAge::DisabledOnUnderAge() {
  const bool underAge = UIPrivacyController::Instance &&
                        UIPrivacyController::Instance->AgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen;
  gameObject().SetActive(!underAge);
}

}  // namespace ka
