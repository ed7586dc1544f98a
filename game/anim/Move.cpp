/*
 * Carries an entity's local position along a path over time, or straight to its end through Now.
 * Both ways take the end point from EndFrom. Run fixes the start, end and interpolation at its
 * first step, so a later call to Using or Offset affects only the next run.
 */
#include "game/anim/Move.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"

namespace Zindles {

using engine::Vec3;

Move::Move(Vec3 target, float duration)
    : ModifierOf(target, duration), MoveDelegate(&LerpClamped) {}

std::shared_ptr<Move> Move::To(Vec3 targetLocation, float duration) {
    return std::make_shared<Move>(targetLocation, duration);
}

std::shared_ptr<Move> Move::By(Vec3 targetOffset, float duration) {
    auto move = std::make_shared<Move>(targetOffset, duration);
    move->IsOffsetTarget = true;
    return move;
}

std::shared_ptr<Move> Move::Using(Type moveType) {
    switch (moveType) {
        case Type::Lerp:
            MoveDelegate = &LerpClamped;
            break;
        case Type::Slerp:
            MoveDelegate = &SlerpClamped;
            break;
        default:
            engine::Log::Error("Move: unsupported interpolation ", static_cast<int>(moveType));
    }
    return Self();
}

std::shared_ptr<Move> Move::Offset(bool targetIsOffset) {
    IsOffsetTarget = targetIsOffset;
    return Self();
}

Vec3 Move::LerpClamped(Vec3 a, Vec3 b, float t) {
    return Between(a, b, t);
}

Vec3 Move::SlerpClamped(Vec3 a, Vec3 b, float t) {
    if (t >= 1) return b;
    // Written as a negation so that a NaN t also returns a.
    if (!(t > 0)) return a;
    const float la = a.Length(), lb = b.Length();
    if (la < 1e-6f || lb < 1e-6f) return Vec3::Lerp(a, b, t);
    const Vec3 na = a / la, nb = b / lb;
    // From (2, 0, 0) to (0, 4, 0) at t 0.5 the length is 3 and the angle 90 degrees, which gives
    // about (2.12, 2.12, 0).
    const float length = engine::Lerp(la, lb, t);
    // Rounding can push the dot product just past 1, where the arccosine is undefined.
    const float cosAngle = engine::Clamp(Vec3::Dot(na, nb), -1, 1);
    const float angle = engine::PortableMath::Acos(cosAngle);
    // The sine is tiny here too, so this test must come before the one for opposite directions.
    if (angle < 1e-4f) return Vec3::Lerp(na, nb, t).Normalized() * length;
    Vec3 dir;
    if (engine::PortableMath::Sin(angle) < 1e-4f) {
        // Opposite directions: any half-turn will do; the game's arcs lie in the screen plane.
        Vec3 side{-na.y, na.x, 0};
        // When na lies on the z axis the first side has no length to normalize.
        if (side.Length() < 1e-6f) side = {0, -na.z, na.y};
        side = side.Normalized();
        const float turn = angle * t;
        dir = na * engine::PortableMath::Cos(turn) + side * engine::PortableMath::Sin(turn);
    } else {
        const float s = engine::PortableMath::Sin(angle);
        dir = na * (engine::PortableMath::Sin((1 - t) * angle) / s) +
              nb * (engine::PortableMath::Sin(t * angle) / s);
    }
    return dir * length;
}

void Move::Now(engine::Component& runner) {
    engine::Entity& target = GetAffectedObject(runner);
    target.SetLocalPosition(EndFrom(StartValue(target.LocalPosition())));
}

engine::Routine Move::Routine(engine::Component& runner) {
    return Run(KeepAlive(), runner);
}

// keep is never read; it holds the macro in the coroutine frame while the run is suspended.
engine::Routine Move::Run(MacroPtr keep, engine::Component& runner) {
    engine::Handle<engine::Entity> moved = &GetAffectedObject(runner);
    const Vec3 start = StartValue(moved->LocalPosition());
    const Vec3 end = EndFrom(start);
    const MoveDelegateFn along = MoveDelegate;
    const double startTime = ModTime();
    for (;;) {
        const float p = Progress(startTime);
        moved->SetLocalPosition(along(start, end, p));
        co_await WaitForCycle();
        // Tested after the wait because the entity may be gone by then, and the next pass writes
        // through the handle.
        if (p >= 1 || !moved) co_return;
    }
}

}  // namespace Zindles
