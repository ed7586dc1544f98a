#pragma once
// Move: carries an entity's local position to a point (To) or by an offset (By).
#include <memory>

#include "engine/core/Math.h"
#include "game/anim/Modifier.h"

namespace Zindles {

class Move : public ModifierOf<Move, engine::Vec3> {
public:
    enum class Type { Lerp = 0, Slerp = 1 };
    using MoveDelegateFn = engine::Vec3 (*)(engine::Vec3 a, engine::Vec3 b, float t);

    Move(engine::Vec3 target, float duration);
    static std::shared_ptr<Move> To(engine::Vec3 targetLocation, float duration);
    static std::shared_ptr<Move> By(engine::Vec3 targetOffset, float duration);

    /// Straight line (Lerp) or an arc about the origin (Slerp). Another value keeps the
    /// current interpolation and logs the mistake.
    std::shared_ptr<Move> Using(Type moveType);
    std::shared_ptr<Move> Offset(bool targetIsOffset);

    engine::Routine Routine(engine::Component& runner) override;
    void Now(engine::Component& runner) override;

    bool IsOffsetTarget = false;
    MoveDelegateFn MoveDelegate;

    static engine::Vec3 LerpClamped(engine::Vec3 a, engine::Vec3 b, float t);
    /// Direction and length are interpolated apart, so the path arcs about the origin.
    static engine::Vec3 SlerpClamped(engine::Vec3 a, engine::Vec3 b, float t);

private:
    engine::Routine Run(MacroPtr keep, engine::Component& runner);
    engine::Vec3 EndFrom(engine::Vec3 start) const {
        return IsOffsetTarget ? Target + start : Target;
    }
};

}  // namespace Zindles
