#pragma once
// Extensions: shortcuts that run macros on a host component, the host first.
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/anim/MacroArg.h"

namespace Zindles {

class Extensions {
public:
    Extensions() = delete;

    static engine::RoutineHandle StartAction(engine::Component& obj, const MacroPtr& macro);
    static engine::RoutineHandle SequenceActions(engine::Component& obj,
                                                 std::initializer_list<MacroArg> macros);
    static engine::RoutineHandle SequenceActions(engine::Component& obj,
                                                 std::vector<MacroPtr> macros);
    static engine::RoutineHandle SpawnActions(engine::Component& obj,
                                              std::initializer_list<MacroArg> macros);
    static engine::RoutineHandle SpawnActions(engine::Component& obj, std::vector<MacroPtr> macros);
    /// Runs the macros (one alone, several as a sequence) again and again until stopped.
    /// An empty list starts nothing and returns an empty handle.
    static engine::RoutineHandle RepeatActions(engine::Component& obj,
                                               std::initializer_list<MacroArg> macros);
    static engine::RoutineHandle RepeatActions(engine::Component& obj,
                                               std::vector<MacroPtr> macros);
    static void StopAction(engine::Component& obj, const MacroPtr& macro);
    /// Stops the macro in `slot` (if any), puts `newMacro` there and starts it.
    static engine::RoutineHandle ReplaceAction(engine::Component& obj, MacroPtr& slot,
                                               MacroPtr newMacro);
    template <class ModifierT>
    static void ReplaceAction(engine::Component& obj, std::shared_ptr<ModifierT>& slot,
                              std::shared_ptr<ModifierT> newMacro) {
        if (slot) slot->Stop(obj);
        slot = std::move(newMacro);
        if (slot) slot->Start(obj);
    }
    /// Applies a modifier's end value at once.
    template <class ModifierT>
    requires requires(ModifierT& m, engine::Component& c) { m.Now(c); }
    static void Immediately(engine::Component& obj, const std::shared_ptr<ModifierT>& modifier) {
        if (modifier) modifier->Now(obj);
    }
};

}  // namespace Zindles
