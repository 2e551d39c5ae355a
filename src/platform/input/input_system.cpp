/*
 * Forwards the engine's input step to Input::Poll, which applies the queued events.
 */
#include "platform/input/input_system.h"

#include "platform/input/input.h"

namespace ka {

void InputSystem::PollInput() { Input::Poll(); }

}  // namespace ka
