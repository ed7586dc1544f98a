#pragma once
// TimeScale: ramps the game's time scale; always on real time, or it could never leave 0.
#include <memory>

#include "game/anim/Modifier.h"

namespace Zindles {

class TimeScale : public ModifierOf<TimeScale, float> {
public:
    TimeScale(float target, float duration);
    static std::shared_ptr<TimeScale> To(float target, float duration);

    engine::Routine Routine(engine::Component& runner) override;
    void Now(engine::Component& runner) override;

private:
    engine::Routine Run(MacroPtr keep);
};

}  // namespace Zindles
