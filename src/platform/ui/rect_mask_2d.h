// RectMask2D: clips its object's children (drawing and pointer hits) to its rect on the screen.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class RectMask2D : public Component {
 public:
  const char* TypeName() const override { return "RectMask2D"; }
};

}  // namespace ka
