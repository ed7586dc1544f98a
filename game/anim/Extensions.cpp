/*
 * Turns macros and macro lists into routines running on a host component. The list forms build a
 * fresh composite for each call and return only the handle of its run, so the composite lives on
 * through the routine it started. StopAction and ReplaceAction work from a macro the caller still
 * holds instead.
 */
#include "game/anim/Extensions.h"

#include "engine/core/Log.h"
#include "game/anim/Chain.h"
#include "game/anim/Repeat.h"

namespace Zindles {

engine::RoutineHandle Extensions::StartAction(engine::Component& obj, const MacroPtr& macro) {
    return macro ? macro->Start(obj) : engine::RoutineHandle{};
}

engine::RoutineHandle Extensions::SequenceActions(engine::Component& obj,
                                                  std::initializer_list<MacroArg> macros) {
    return Chain::Sequence(macros)->Start(obj);
}

engine::RoutineHandle Extensions::SequenceActions(engine::Component& obj,
                                                  std::vector<MacroPtr> macros) {
    return Chain::Sequence(std::move(macros))->Start(obj);
}

engine::RoutineHandle Extensions::SpawnActions(engine::Component& obj,
                                               std::initializer_list<MacroArg> macros) {
    return Chain::Spawn(macros)->Start(obj);
}

engine::RoutineHandle Extensions::SpawnActions(engine::Component& obj,
                                               std::vector<MacroPtr> macros) {
    return Chain::Spawn(std::move(macros))->Start(obj);
}

engine::RoutineHandle Extensions::RepeatActions(engine::Component& obj,
                                                std::initializer_list<MacroArg> macros) {
    return RepeatActions(obj, MacroArg::Unwrap(macros));
}

engine::RoutineHandle Extensions::RepeatActions(engine::Component& obj,
                                                std::vector<MacroPtr> macros) {
    // Nulls go before the count is taken, so one macro listed beside a null is repeated by itself,
    // with no Sequence around it.
    std::erase(macros, nullptr);
    if (macros.empty()) {
        engine::Log::Error("RepeatActions: nothing to repeat");
        return {};
    }
    MacroPtr body = macros.size() == 1 ? macros.front() : Chain::Sequence(std::move(macros));
    return Repeat::Using(std::move(body), 0)->Start(obj);
}

void Extensions::StopAction(engine::Component& obj, const MacroPtr& macro) {
    if (macro) macro->Stop(obj);
}

engine::RoutineHandle Extensions::ReplaceAction(engine::Component& obj, MacroPtr& slot,
                                                MacroPtr newMacro) {
    // Stopping comes before the assignment, while the slot still points at the old macro. Passing
    // the macro already in the slot restarts it, and passing null just stops the old one and
    // empties the slot.
    if (slot) slot->Stop(obj);
    slot = std::move(newMacro);
    return slot ? slot->Start(obj) : engine::RoutineHandle{};
}

}  // namespace Zindles
