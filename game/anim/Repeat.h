#pragma once
// Repeat: runs one macro a number of times, or without end, restarting the same object.
#include <memory>

#include "game/anim/Macro.h"

namespace Zindles {

class Repeat : public Zindles::Macro {
public:
    /// `interval` runs; 0 or less repeats until stopped (Duration is then 0).
    Repeat(MacroPtr macro, int interval);
    static std::shared_ptr<Repeat> Using(MacroPtr macro, int interval);

    /// Sets the number of runs; Duration stays as built.
    std::shared_ptr<Repeat> Times(int times);
    /// Repeats until stopped; Duration stays as built.
    std::shared_ptr<Repeat> Forever();

    engine::Routine Routine(engine::Component& runner) override;

    /// The repeated step.
    const MacroPtr Macro;
    /// How many runs; 0 or less means without end.
    int Interval;

private:
    engine::Routine Run(MacroPtr keep, engine::Component& runner);
};

}  // namespace Zindles
