// BallAdjuster: sits on the ball's hierarchy and caches its own node on creation; nothing more.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class BallAdjuster : public Component {
 public:
  void Awake() override;
  const char* TypeName() const override { return "BallAdjuster"; }

 private:
  Transform* _transform = nullptr;
};

}  // namespace ka
