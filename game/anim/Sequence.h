#pragma once
// Sequence: runs its macros one after another, each starting when the one before has ended.
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/anim/Macro.h"
#include "game/anim/MacroArg.h"

namespace Zindles {

class Sequence : public Macro {
public:
    /// Duration is the sum of the children's; empty entries are dropped.
    explicit Sequence(std::vector<MacroPtr> macros);
    Sequence(std::initializer_list<MacroArg> macros);

    engine::Routine Routine(engine::Component& runner) override;

    const std::vector<MacroPtr>& Macros() const { return macros; }

private:
    engine::Routine Run(MacroPtr keep, engine::Component& runner);

    std::vector<MacroPtr> macros;
};

}  // namespace Zindles
