#pragma once
// ArrowBounce: where a bouncing pointer arrow stands under the thing it points at. It runs out
// along its angle from Offset to Offset + Distance and back, Duration seconds each way, and
// turns so that its own x axis points back at its parent.
#include <cmath>

#include "engine/core/Math.h"

struct ArrowBounce {
    engine::Vec2 Position;
    float Rotation = 0;  // degrees, counter-clockwise

    /// The arrow `elapsed` seconds (real time) after it appeared.
    static ArrowBounce At(float angle, float offset, float distance, float duration,
                          double elapsed) {
        const engine::Vec2 d = engine::RotateDeg({1, 0}, angle);
        // A triangle wave: 0 up to Duration and back down, over and over.
        float f = 0;
        if (duration > 0) {
            const double period = 2.0 * duration;
            const double t = std::fmod(elapsed < 0 ? 0.0 : elapsed, period);
            f = static_cast<float>(t <= duration ? t : period - t) / duration;
        }
        return {engine::Vec2::Lerp(d * offset, d * (offset + distance), f), angle + 180};
    }
};
