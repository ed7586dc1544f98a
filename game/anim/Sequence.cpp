#include "game/anim/Sequence.h"

#include <algorithm>

namespace Zindles {

Sequence::Sequence(std::vector<MacroPtr> list) : Macro(0), macros(std::move(list)) {
    std::erase(macros, nullptr);
    for (const MacroPtr& m : macros) Duration += m->Duration;
}

Sequence::Sequence(std::initializer_list<MacroArg> list) : Sequence(MacroArg::Unwrap(list)) {}

engine::Routine Sequence::Routine(engine::Component& runner) {
    return Run(KeepAlive(), runner);
}

engine::Routine Sequence::Run(MacroPtr keep, engine::Component& runner) {
    // The list never changes after construction, so walking it by index is walking the array
    // this run took at its first step.
    for (std::size_t i = 0; i < macros.size(); ++i) co_await macros[i]->Start(runner);
}

}  // namespace Zindles
