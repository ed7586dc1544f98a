/*
 * Suspends for Duration seconds, read when the routine runs, so a duration set earlier by
 * Spawn::For takes effect.
 */
#include "game/anim/Wait.h"

namespace Zindles {

Wait::Wait(float delay) : Macro(delay >= 0 ? delay : 0) {}

std::shared_ptr<Wait> Wait::For(float delay) {
    return std::make_shared<Wait>(delay);
}

engine::Routine Wait::Routine(engine::Component& runner) {
    return Run(KeepAlive());
}

engine::Routine Wait::Run(MacroPtr keep) {
    co_await engine::WaitSeconds(Duration);
}

}  // namespace Zindles
