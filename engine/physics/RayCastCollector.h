#pragma once
// RayCastCollector: gathers a ray cast's hits into the caller's buffer, nearest first, one hit
// per collider, cutting the ray short once the buffer is full. As a point query it first finds
// the colliders that contain the ray's origin (Box2D's ray cast only sees shapes it enters).
// Engine-internal (Box2D).
#include <box2d/b2_world_callbacks.h>

#include <span>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class RayCastCollector : public b2RayCastCallback, public b2QueryCallback {
public:
    RayCastCollector(LayerMask mask, bool hitTriggers, Vec2 origin, Vec2 direction, float length,
                     std::span<RaycastHit> out)
        : mask(mask),
          hitTriggers(hitTriggers),
          origin(origin),
          direction(direction),
          length(length),
          out(out) {}

    /// Whether a fixture takes part in a query at all.
    static bool Accepts(b2Fixture& fixture, LayerMask mask, bool hitTriggers);

    /// The ray met a fixture.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override;
    /// A fixture near the origin: a hit at distance 0 when it contains the origin.
    bool ReportFixture(b2Fixture* fixture) override;
    int Count() const { return count; }

private:
    void Add(const RaycastHit& hit);

    LayerMask mask;
    bool hitTriggers;
    Vec2 origin;
    Vec2 direction;
    float length;
    std::span<RaycastHit> out;
    int count = 0;
};

}  // namespace engine
