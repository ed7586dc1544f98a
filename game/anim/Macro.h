#pragma once
// Macro: one timed step of the animation kit (a wait, an action, a fade, a sequence...).
//
// A macro object is a reusable description: every Start makes a fresh routine on the host, so
// one tree of macros built once can be started again and again (a pooled effect shown again).
// Always hold macros by MacroPtr: a running routine keeps its macro alive, so a tree built
// inline for one call (SequenceActions(this, {...})) survives until it has played out.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Zindles {

class Macro;
using MacroPtr = std::shared_ptr<Macro>;

class Macro : public std::enable_shared_from_this<Macro> {
public:
    explicit Macro(float duration) : Duration(duration) {}
    virtual ~Macro() = default;
    Macro(const Macro&) = delete;
    Macro& operator=(const Macro&) = delete;

    /// A new routine, not yet started, that performs the step on `runner`.
    virtual engine::Routine Routine(engine::Component& runner) = 0;

    /// Stops the previous run on this host, then starts a new one; its first step runs inside
    /// this call, up to its first wait. The handle can be awaited until the run ends.
    engine::RoutineHandle Start(engine::Component& runner);
    /// Stops the most recent run if it is still going on this very host. Other hosts' runs
    /// and runs that have ended are left alone.
    void Stop(engine::Component& runner);

    /// Nominal length in seconds; composites add up their children's.
    float Duration;
    /// The most recent run (empty before the first Start).
    engine::RoutineHandle Current;

protected:
    /// A strong reference to this macro for a routine to hold (empty for a macro not owned by
    /// a shared_ptr, which must then outlive its runs).
    MacroPtr KeepAlive() { return weak_from_this().lock(); }

private:
    engine::Handle<engine::Component> currentHost;
};

}  // namespace Zindles
