/*
 * Runs a stored action as a step of zero length, in a coroutine that ends without suspending.
 */
#include "game/anim/DynamicMacro.h"

namespace Zindles {

DynamicMacro::DynamicMacro(Action runnable) : Macro(0), Runnable(std::move(runnable)) {}

std::shared_ptr<DynamicMacro> DynamicMacro::Using(Action runnable) {
    return std::make_shared<DynamicMacro>(std::move(runnable));
}

engine::Routine DynamicMacro::Routine(engine::Component& runner) {
    return Run(KeepAlive());
}

// The coroutine frame holds keep, so Runnable survives even if the action drops the last outside
// reference to this macro.
engine::Routine DynamicMacro::Run(MacroPtr keep) {
    if (Runnable) Runnable();
    co_return;
}

}  // namespace Zindles
