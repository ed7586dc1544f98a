#pragma once
// An upright rectangle in world units (what a camera sees, a sprite's bounds).
#include "engine/core/Math.h"

namespace engine {

struct WorldRect {
    Vec2 Min{};
    Vec2 Max{};

    constexpr Vec2 Center() const { return (Min + Max) * 0.5f; }
    constexpr Vec2 Size() const { return Max - Min; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
    constexpr bool Overlaps(const WorldRect& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y;
    }
};

}  // namespace engine
