#pragma once
// Spawn: starts all its macros together and ends when the slowest of them has ended.
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/anim/Macro.h"
#include "game/anim/MacroArg.h"

namespace Zindles {

class Spawn : public Macro {
public:
    /// Duration is the longest child's (never below 0); empty entries are dropped.
    explicit Spawn(std::vector<MacroPtr> macros);
    Spawn(std::initializer_list<MacroArg> macros);
    static std::shared_ptr<Spawn> Using(std::vector<MacroPtr> macros);
    static std::shared_ptr<Spawn> Using(std::initializer_list<MacroArg> macros);

    /// Gives every child and the spawn itself this duration: modifiers run for it, waits wait it.
    std::shared_ptr<Spawn> For(float overrideDuration);

    engine::Routine Routine(engine::Component& runner) override;

    const std::vector<MacroPtr>& Macros() const { return macros; }

private:
    engine::Routine Run(MacroPtr keep, engine::Component& runner);

    std::vector<MacroPtr> macros;
};

}  // namespace Zindles
