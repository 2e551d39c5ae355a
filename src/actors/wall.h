// Wall: marks one of the arena's side walls; the player stops there, enemies turn round.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class Wall : public Component {
 public:
  const char* TypeName() const override { return "Wall"; }
};

}  // namespace ka
