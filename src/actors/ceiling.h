// Ceiling: marks the arena's ceiling; enemies stop climbing there, bombs fly on.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class Ceiling : public Component {
 public:
  const char* TypeName() const override { return "Ceiling"; }
};

}  // namespace ka
