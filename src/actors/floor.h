// Floor: marks the arena's floor, so what touches it knows it stands on the ground.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class Floor : public Component {
 public:
  const char* TypeName() const override { return "Floor"; }
};

}  // namespace ka
