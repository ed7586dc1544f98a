#pragma once
// A system is an engine module that takes part in the frame: input, UI, physics, rendering.
// The scene calls each phase of every system in the order the systems were added.

namespace engine {

class Scene;

class System {
public:
    virtual ~System() = default;
    /// Phase 1: poll platform events; build this frame's touches and key edges.
    virtual void PollInput(Scene& scene) {}
    /// Phase 2: UI pointer dispatch.
    virtual void DispatchUi(Scene& scene) {}
    /// Phase 3: fixed physics steps and their contact callbacks.
    virtual void StepPhysics(Scene& scene) {}
    /// Phase 7, after components' LateUpdate: drawing.
    virtual void Render(Scene& scene) {}
    /// Phase 8, before deferred destruction.
    virtual void EndFrame(Scene& scene) {}
};

}  // namespace engine
