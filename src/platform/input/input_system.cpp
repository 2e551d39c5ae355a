#include "platform/input/input_system.h"

#include "platform/input/input.h"

namespace ka {

InputSystem::InputSystem(Engine& engine) : _engine(engine) { _engine.AddSystem(this); }

InputSystem::~InputSystem() { _engine.RemoveSystem(this); }

void InputSystem::PollInput() { Input::Poll(); }

}  // namespace ka
