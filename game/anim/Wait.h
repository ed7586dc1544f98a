#pragma once
// Wait: a pause of Duration seconds of game time (it stands still while the time scale is 0).
#include <memory>

#include "game/anim/Macro.h"

namespace Zindles {

class Wait : public Macro {
public:
    /// A negative or not-a-number delay waits for zero seconds.
    explicit Wait(float delay);
    static std::shared_ptr<Wait> For(float delay);

    engine::Routine Routine(engine::Component& runner) override;

private:
    engine::Routine Run(MacroPtr keep);
};

}  // namespace Zindles
