// GameObjectDisabledOnUnderAge: marks a scene object that players under thirteen never see. Its
// object is switched on exactly when the age gate's bracket is not YoungerThanThirteen: before
// its first frame, and again whenever the age gate runs DisabledOnUnderAge.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class GameObjectDisabledOnUnderAge : public Component {
 public:
  void Start() override { DisabledOnUnderAge(); }
  void DisabledOnUnderAge();
  const char* TypeName() const override { return "GameObjectDisabledOnUnderAge"; }
};

}  // namespace ka
