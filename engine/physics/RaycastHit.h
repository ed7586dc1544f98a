#pragma once
// One collider that a ray cast met.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    /// Null when nothing was hit.
    Collider* collider = nullptr;
    /// Where the ray entered the collider (the ray's origin when it starts inside).
    Vec2 point;
    /// Surface normal at that point (against the ray when it starts inside).
    Vec2 normal;
    /// World units from the origin to the point.
    float distance = 0;
    /// The same as a fraction of the cast's length, 0..1.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
