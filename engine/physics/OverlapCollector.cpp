/*
 * Gathers the distinct colliders that overlap a circle into an output of fixed size. Box2D calls
 * it for one candidate fixture after another, and returning false ends the query once the output
 * is full.
 */
#include "engine/physics/OverlapCollector.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/RayCastCollector.h"

namespace engine {

bool OverlapCollector::ReportFixture(b2Fixture* fixture) {
    if (count >= static_cast<int>(out.size())) return false;
    if (!RayCastCollector::Accepts(*fixture, mask, hitTriggers)) return true;
    auto* c = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
    // A collider of several pieces has several fixtures but is listed once.
    for (int i = 0; i < count; ++i)
        if (out[static_cast<std::size_t>(i)] == c) return true;
    // The circle is already in world coordinates.
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    bool overlaps = false;
    for (int child = 0; child < fixture->GetShape()->GetChildCount() && !overlaps; ++child)
        overlaps = b2TestOverlap(&circle, 0, fixture->GetShape(), child, identity,
                                 fixture->GetBody()->GetTransform());
    if (overlaps) out[static_cast<std::size_t>(count++)] = c;
    return count < static_cast<int>(out.size());
}

}  // namespace engine
