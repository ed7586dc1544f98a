/*
 * Turns Box2D's begin and end callbacks into one list of events, each with handles to both
 * colliders and bodies. Fixture user data leads back to the collider, body user data to the
 * Rigidbody. Nothing here empties the list; that is left to its reader.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

Rigidbody* RigidbodyOf(b2Fixture* f) {
    return reinterpret_cast<Rigidbody*>(f->GetBody()->GetUserData().pointer);
}

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    Record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Record(contact, false);
}

void ContactRecorder::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b || a == b) return;  // two pieces of one split polygon never report
    Event e;
    e.A = a;
    e.B = b;
    e.BodyA = RigidbodyOf(fa);
    e.BodyB = RigidbodyOf(fb);
    e.Begin = begin;
    e.Trigger = fa->IsSensor() || fb->IsSensor();
    const int count = contact->GetManifold()->pointCount;
    // Sensors have no touching points, and an ending contact reports none, so those events keep
    // the default normal, point and velocities.
    if (begin && !e.Trigger && count > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Vec2 p = wm.points[0];
        // Touching points (1, 0) and (3, 0) give (2, 0).
        if (count > 1) p = 0.5f * (wm.points[0] + wm.points[1]);
        e.Normal = ToVec(wm.normal);
        e.Point = ToVec(p);
        // Read before the solver reacts, so this is the speed of impact, spin included.
        e.VelocityA = ToVec(fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
        e.VelocityB = ToVec(fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
    }
    events.push_back(std::move(e));
}

}  // namespace engine
