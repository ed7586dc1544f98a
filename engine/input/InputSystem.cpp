/*
 * Forwards the input phase to Input, whose state is static.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

void InputSystem::PollInput(Scene& scene) {
    Input::BeginFrame();
}

}  // namespace engine
