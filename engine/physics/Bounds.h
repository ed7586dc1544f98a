#pragma once
// An axis-aligned box in world units: what a collider covers on screen, for "is this point
// inside that platform" questions and for placing effects at a collider's centre.
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec2 Min;
    Vec2 Max;

    Vec2 Center() const { return (Min + Max) * 0.5f; }
    Vec2 Size() const { return Max - Min; }
    /// Edges count as inside.
    bool Contains(Vec2 p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
    bool Overlaps(const Bounds& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y;
    }
};

}  // namespace engine
