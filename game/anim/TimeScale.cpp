/*
 * Ramps the global time scale from a start value to Target, or sets it at once through Now. No
 * entity is involved, so Run needs no runner, and overlapping ramps overwrite each other's value.
 */
#include "game/anim/TimeScale.h"

namespace Zindles {

TimeScale::TimeScale(float target, float duration) : ModifierOf(target, duration) {
    isRealtime = true;
}

std::shared_ptr<TimeScale> TimeScale::To(float target, float duration) {
    return std::make_shared<TimeScale>(target, duration);
}

void TimeScale::Now(engine::Component& runner) {
    engine::Time::SetScale(Target);
}

engine::Routine TimeScale::Routine(engine::Component& runner) {
    return Run(KeepAlive());
}

engine::Routine TimeScale::Run(MacroPtr keep) {
    const float start = StartValue(engine::Time::Scale());
    const double startTime = ModTime();
    for (;;) {
        // A ramp of no length jumps to its target rather than dividing by zero.
        const float p = Progress(startTime);
        engine::Time::SetScale(Between(start, Target, p));
        co_await WaitForCycle();
        // Tested after the write, so the last pass has already applied the final progress.
        if (p >= 1) co_return;
    }
}

}  // namespace Zindles
