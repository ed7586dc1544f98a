#pragma once
// The first system of every frame in the program: starts the audio bus's frame (the list of
// names posted this frame), then builds the frame's input like the plain input system.
#include "engine/input/InputSystem.h"

namespace engine {

class FrameInputSystem : public InputSystem {
public:
    void PollInput(Scene& scene) override;
};

}  // namespace engine
