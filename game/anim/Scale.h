#pragma once
// Scale: carries an entity's local scale to a size (To) or multiplies it (By).
#include <memory>

#include "engine/core/Math.h"
#include "game/anim/Modifier.h"

namespace Zindles {

class Scale : public ModifierOf<Scale, engine::Vec3> {
public:
    Scale(engine::Vec3 target, float duration);
    static std::shared_ptr<Scale> To(engine::Vec3 target, float duration);
    static std::shared_ptr<Scale> To(float target, float duration);
    /// The end scale is the starting scale times `target`.
    static std::shared_ptr<Scale> By(float target, float duration);

    engine::Routine Routine(engine::Component& runner) override;
    void Now(engine::Component& runner) override;

private:
    engine::Routine Run(MacroPtr keep, engine::Component& runner);
    engine::Vec3 EndFrom(engine::Vec3 start) const {
        return isOffsetTarget ? start * Target.x : Target;
    }

    bool isOffsetTarget = false;
};

}  // namespace Zindles
