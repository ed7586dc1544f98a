#pragma once
// AimedScale: an animation step that carries its entity's local scale to a size chosen again
// before every run. A pooled effect (a blast, a beam, a slash mark) builds its steps once and
// re-aims this one each time it is shown, so showing it again allocates nothing.
#include "engine/core/Math.h"
#include "game/anim/Macro.h"

class AimedScale : public Zindles::Macro {
public:
    AimedScale() : Macro(0) {}

    /// The next runs go from `from` to `to` in `duration` seconds of game time.
    void Aim(engine::Vec3 from, engine::Vec3 to, float duration);
    /// The next runs go from the scale the entity has when the step is reached to `to`.
    void AimFromCurrent(engine::Vec3 to, float duration);

    engine::Vec3 Target() const { return to; }

    engine::Routine Routine(engine::Component& runner) override;

private:
    engine::Routine Run(Zindles::MacroPtr keep, engine::Component& runner);
    /// 0..1 since `startTime`; 1 at once for a length of 0 or less.
    float Progress(double startTime) const;

    engine::Vec3 from{1, 1, 1};
    engine::Vec3 to{1, 1, 1};
    bool fromCurrent = true;
};
