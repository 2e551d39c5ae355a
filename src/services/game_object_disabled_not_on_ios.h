// GameObjectDisabledNotOnIOS: marks a scene object that exists only on iOS; on Android it
// switches its own object off on creation.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class GameObjectDisabledNotOnIOS : public Component {
 public:
  void Awake() override;
  const char* TypeName() const override { return "GameObjectDisabledNotOnIOS"; }
};

}  // namespace ka
