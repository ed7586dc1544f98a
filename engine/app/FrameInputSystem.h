#pragma once
// The first system of every frame: starts the audio bus's frame (the posted-names list) and
// turns the raw input queued since the last frame into this frame's touches and key edges.
#include "engine/core/System.h"

namespace engine {

class FrameInputSystem : public System {
public:
    void PollInput(Scene& scene) override;
};

}  // namespace engine
