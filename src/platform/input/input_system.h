// InputSystem: plugs Input into an engine's frame, so queued events are applied when the frame
// polls input. Registers itself on construction and leaves on destruction.
#pragma once
#include "platform/time/engine.h"

namespace ka {

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void PollInput() override;

 private:
  Engine& _engine;
};

}  // namespace ka
