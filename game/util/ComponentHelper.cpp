/*
 * Waits in a routine run by the component itself, on real time, so a paused game does not delay
 * the switch-off.
 */
#include "game/util/ComponentHelper.h"

namespace Zindles {

namespace {
engine::Routine DisableAfter(engine::Component& obj, float delay) {
    co_await engine::WaitRealSeconds(delay);
    obj.GetEntity().SetActive(false);
}
}  // namespace

engine::RoutineHandle ComponentHelper::DisableLater(engine::Component& obj, float delay) {
    return obj.StartRoutine(DisableAfter(obj, delay));
}

}  // namespace Zindles
