#pragma once
// VectorHelper: 2D turns and distances in the game's units (degrees, counter-clockwise).
#include "engine/core/Math.h"

namespace Zindles {

class VectorHelper {
public:
    VectorHelper() = delete;

    /// Turns v counter-clockwise by `degrees`.
    static engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
        return engine::RotateDeg(v, degrees);
    }
    static float Distance(engine::Vec3 v, engine::Vec3 other) { return (v - other).Length(); }
    static float Distance(engine::Vec2 v, engine::Vec2 other) { return (v - other).Length(); }
};

}  // namespace Zindles
