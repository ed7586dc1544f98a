/*
 * Runs a group of macros side by side as one macro. Run starts the children in list order without
 * waiting in between, collects their handles in a HandleList, and only then waits on them.
 */
#include "game/anim/Spawn.h"

#include <algorithm>
#include <array>

namespace Zindles {

namespace {

// Handles of a run's children. Effects rarely spawn more than a handful at once, so those
// live in the routine itself and restarting an effect does not touch the heap.
class HandleList {
public:
    void Add(const engine::RoutineHandle& h) {
        if (count < inline_.size())
            inline_[count] = h;
        else
            overflow.push_back(h);
        ++count;
    }
    std::size_t Size() const { return count; }
    const engine::RoutineHandle& operator[](std::size_t i) const {
        // With ten children, indexes 0 to 7 are inline, and 8 and 9 are overflow[0] and
        // overflow[1].
        return i < inline_.size() ? inline_[i] : overflow[i - inline_.size()];
    }

private:
    std::array<engine::RoutineHandle, 8> inline_{};
    std::vector<engine::RoutineHandle> overflow;
    std::size_t count = 0;
};
}  // namespace

Spawn::Spawn(std::vector<MacroPtr> list) : Macro(0), macros(std::move(list)) {
    std::erase(macros, nullptr);
    for (const MacroPtr& m : macros) Duration = std::max(Duration, m->Duration);
}

Spawn::Spawn(std::initializer_list<MacroArg> list) : Spawn(MacroArg::Unwrap(list)) {}

std::shared_ptr<Spawn> Spawn::Using(std::vector<MacroPtr> list) {
    return std::make_shared<Spawn>(std::move(list));
}

std::shared_ptr<Spawn> Spawn::Using(std::initializer_list<MacroArg> list) {
    return std::make_shared<Spawn>(MacroArg::Unwrap(list));
}

std::shared_ptr<Spawn> Spawn::For(float overrideDuration) {
    // Only direct children change: a Sequence here gets a new Duration, but its own steps keep
    // theirs.
    for (const MacroPtr& m : macros) m->Duration = overrideDuration;
    Duration = overrideDuration;
    return std::static_pointer_cast<Spawn>(shared_from_this());
}

engine::Routine Spawn::Routine(engine::Component& runner) {
    return Run(KeepAlive(), runner);
}

engine::Routine Spawn::Run(MacroPtr keep, engine::Component& runner) {
    HandleList started;
    for (const MacroPtr& m : macros) started.Add(m->Start(runner));
    // Waiting in list order still ends with the slowest: for children of 1, 3 and 2 seconds the
    // waits end at 1, 3 and 3.
    for (std::size_t i = 0; i < started.Size(); ++i) co_await started[i];
}

}  // namespace Zindles
