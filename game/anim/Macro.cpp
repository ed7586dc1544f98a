#include "game/anim/Macro.h"

namespace Zindles {

engine::RoutineHandle Macro::Start(engine::Component& runner) {
    Stop(runner);
    currentHost = &runner;
    Current = runner.StartRoutine(Routine(runner));
    return Current;
}

void Macro::Stop(engine::Component& runner) {
    // The host check comes first: a handle from a scene that is gone must not be asked.
    if (currentHost.Get() != &runner) return;
    if (Current.Running()) runner.StopRoutine(Current);
}

}  // namespace Zindles
