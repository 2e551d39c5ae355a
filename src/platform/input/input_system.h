// InputSystem: plugs Input into an engine's frame, so queued events are applied when the frame
// polls input.
#pragma once
#include "platform/time/engine.h"

namespace ka {

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine) : EngineSystem(&engine) {}

  void PollInput() override;
};

}  // namespace ka
