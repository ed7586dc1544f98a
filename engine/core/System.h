#pragma once
// A system is an engine module that takes part in the frame: input, UI, physics, rendering.
// The scene calls each phase of every system in the order the systems were added. A phase a
// system leaves alone is called once: the default below tells the scene to skip it after that
// (so an override never calls System's own version).
#include <cstddef>
#include <cstdint>

namespace engine {

class Scene;

class System {
public:
    virtual ~System() = default;
    /// Phase 1: poll platform events; build this frame's touches and key edges.
    virtual void PollInput(Scene& scene) { Idle(Phase::PollInput); }
    /// Phase 2: UI pointer dispatch.
    virtual void DispatchUi(Scene& scene) { Idle(Phase::DispatchUi); }
    /// Phase 3: fixed physics steps and their contact callbacks.
    virtual void StepPhysics(Scene& scene) { Idle(Phase::StepPhysics); }
    /// Phase 7, after components' LateUpdate: drawing.
    virtual void Render(Scene& scene) { Idle(Phase::Render); }
    /// Phase 8, before deferred destruction.
    virtual void EndFrame(Scene& scene) { Idle(Phase::EndFrame); }

private:
    friend class Scene;
    enum class Phase : std::uint8_t { PollInput, DispatchUi, StepPhysics, Render, EndFrame };
    static constexpr std::size_t PhaseCount = 5;
    void Idle(Phase p) { idle |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(p)); }
    bool Runs(Phase p) const { return (idle & (1u << static_cast<unsigned>(p))) == 0; }
    std::uint8_t idle = 0;  // phases this system has shown it leaves alone
};

}  // namespace engine
