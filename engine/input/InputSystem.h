#pragma once
// The input's place in the frame: first, before the UI and every component, the events queued
// since the last frame become this frame's touches and edges.
#include "engine/core/System.h"

namespace engine {

class InputSystem : public System {
public:
    /// Phase 1. Platform events must have been queued (SdlInputTranslator::Feed, the input
    /// script) before the scene's frame starts.
    void PollInput(Scene& scene) override;
};

}  // namespace engine
