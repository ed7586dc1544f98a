/*
 * Gives written lists and ready-made vectors the same entry points, returning the concrete
 * composite type.
 */
#pragma once
// Chain: the two composite factories, for trees written inline.
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/anim/MacroArg.h"
#include "game/anim/Sequence.h"
#include "game/anim/Spawn.h"

namespace Zindles {

class Chain {
public:
    Chain() = delete;

    // The return types are qualified because the member functions named Sequence and Spawn hide
    // the classes of those names here.
    static std::shared_ptr<Zindles::Sequence> Sequence(std::initializer_list<MacroArg> macros);
    static std::shared_ptr<Zindles::Sequence> Sequence(std::vector<MacroPtr> macros);
    static std::shared_ptr<Zindles::Spawn> Spawn(std::initializer_list<MacroArg> macros);
    static std::shared_ptr<Zindles::Spawn> Spawn(std::vector<MacroPtr> macros);
};

}  // namespace Zindles
