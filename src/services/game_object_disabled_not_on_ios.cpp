/*
 * Switches the component's own object off in Awake on Android; on other platforms it changes
 * nothing.
 */
#include "services/game_object_disabled_not_on_ios.h"

#include "platform/device/application.h"
#include "platform/scene/game_object.h"

namespace ka {

void GameObjectDisabledNotOnIOS::Awake() {
  if (Application::platform() == Application::PlatformType::Android) gameObject().SetActive(false);
}

}  // namespace ka
