/*
 * Collects hits from Box2D's callbacks into a span kept sorted by fraction. Both ReportFixture
 * overloads filter with Accepts and pass their hit to Add, which alone changes the list and its
 * count. Hits of the point query carry fraction 0, so they sort to the front and win over a
 * farther ray hit on the same collider, whichever comes first.
 */
#include "engine/physics/RayCastCollector.h"

#include <box2d/b2_fixture.h>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"

namespace engine {

bool RayCastCollector::Accepts(b2Fixture& fixture, LayerMask mask, bool hitTriggers) {
    if (fixture.IsSensor() && !hitTriggers) return false;
    const auto* c = reinterpret_cast<const Collider*>(fixture.GetUserData().pointer);
    if (!c) return false;
    const int layer = c->GetEntity().Layer();
    // The range test comes first because shifting by a negative or too large a layer is undefined.
    return layer >= 0 && layer < 32 && (mask & (LayerMask{1} << layer)) != 0;
}

float RayCastCollector::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                      float fraction) {
    if (!Accepts(*fixture, mask, hitTriggers)) return -1;  // as if it were not there
    RaycastHit hit;
    hit.collider = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    hit.distance = fraction * length;
    Add(hit);
    // Once full, nothing beyond the farthest kept hit can make the list.
    const bool full = count == static_cast<int>(out.size());
    return full ? out[static_cast<std::size_t>(count - 1)].fraction : 1.0f;
}

bool RayCastCollector::ReportFixture(b2Fixture* fixture) {
    const b2Vec2 p(origin.x, origin.y);
    // The query goes by bounding boxes, so a fixture reported here may still not contain the
    // origin.
    if (Accepts(*fixture, mask, hitTriggers) && fixture->TestPoint(p)) {
        RaycastHit hit;
        hit.collider = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
        hit.point = origin;
        hit.normal = -direction;
        Add(hit);
    }
    return true;
}

void RayCastCollector::Add(const RaycastHit& hit) {
    if (out.empty()) return;
    // A split polygon is several fixtures of one collider: keep its nearest piece only.
    for (int i = 0; i < count; ++i) {
        if (out[static_cast<std::size_t>(i)].collider != hit.collider) continue;
        if (out[static_cast<std::size_t>(i)].fraction <= hit.fraction) return;
        for (int j = i; j + 1 < count; ++j)
            out[static_cast<std::size_t>(j)] = out[static_cast<std::size_t>(j + 1)];
        --count;
        break;
    }
    const int cap = static_cast<int>(out.size());
    if (count == cap && out[static_cast<std::size_t>(cap - 1)].fraction <= hit.fraction) return;
    // Inserts from the back, so equal fractions keep their order of arrival. With room for three
    // and 0.2, 0.5, 0.9 held, 0.4 takes the last slot, 0.5 moves over 0.9, and the list reads 0.2,
    // 0.4, 0.5.
    int at = count < cap ? count++ : cap - 1;
    while (at > 0 && out[static_cast<std::size_t>(at - 1)].fraction > hit.fraction) {
        out[static_cast<std::size_t>(at)] = out[static_cast<std::size_t>(at - 1)];
        --at;
    }
    out[static_cast<std::size_t>(at)] = hit;
}

}  // namespace engine
