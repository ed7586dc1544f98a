/*
 * Builds both composites through make_shared, which is what lets KeepAlive hand a running routine
 * a strong reference to its macro; one built on the stack would get an empty reference.
 */
#include "game/anim/Chain.h"

namespace Zindles {

std::shared_ptr<Zindles::Sequence> Chain::Sequence(std::initializer_list<MacroArg> macros) {
    return std::make_shared<Zindles::Sequence>(macros);
}

std::shared_ptr<Zindles::Sequence> Chain::Sequence(std::vector<MacroPtr> macros) {
    return std::make_shared<Zindles::Sequence>(std::move(macros));
}

std::shared_ptr<Zindles::Spawn> Chain::Spawn(std::initializer_list<MacroArg> macros) {
    return std::make_shared<Zindles::Spawn>(macros);
}

std::shared_ptr<Zindles::Spawn> Chain::Spawn(std::vector<MacroPtr> macros) {
    return std::make_shared<Zindles::Spawn>(std::move(macros));
}

}  // namespace Zindles
