#pragma once
// OverlapCollector: gathers the colliders whose shapes overlap a circle, each once, into the
// caller's buffer, and stops the query when it is full. Engine-internal (Box2D).
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <span>

#include "engine/physics/Physics.h"

namespace engine {

class Collider;

class OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(const b2CircleShape& circle, LayerMask mask, bool hitTriggers,
                     std::span<Collider*> out)
        : circle(circle), mask(mask), hitTriggers(hitTriggers), out(out) {}

    bool ReportFixture(b2Fixture* fixture) override;
    int Count() const { return count; }

private:
    const b2CircleShape& circle;
    LayerMask mask;
    bool hitTriggers;
    std::span<Collider*> out;
    int count = 0;
};

}  // namespace engine
