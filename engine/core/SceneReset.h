#pragma once
// SceneReset: process-wide state that belongs to one run of a scene (a swarm's running index,
// a shared footstep clock, which skills count as bought) registers how to start it afresh.
// Every new Scene runs all of them before anything is built, so a second scene in one process
// (the next test, a restarted game) begins exactly as the first did.
#include <vector>

namespace engine {

class SceneReset {
public:
    using Fn = void (*)();

    /// Registers `fn`; meant for a static object beside the state it resets.
    explicit SceneReset(Fn fn);
    SceneReset(const SceneReset&) = delete;
    SceneReset& operator=(const SceneReset&) = delete;

    /// Runs every registered reset, in registration order (the Scene calls it).
    static void RunAll();

private:
    static std::vector<Fn>& Registered();
};

}  // namespace engine
