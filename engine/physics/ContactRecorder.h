#pragma once
// ContactRecorder: Box2D's contact listener. It only writes down which contacts began and
// ended, so the world can deliver them after the step, when bodies may be changed again.
// Engine-internal (it includes Box2D).
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;

class ContactRecorder : public b2ContactListener {
public:
    struct Event {
        Handle<Collider> A;
        Handle<Collider> B;
        Handle<Rigidbody> BodyA;
        Handle<Rigidbody> BodyB;
        bool Begin = false;
        bool Trigger = false;
        Vec2 Normal;  // from A toward B
        Vec2 Point;
        Vec2 VelocityA;
        Vec2 VelocityB;
    };

    ContactRecorder() { events.reserve(256); }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<Event>& Events() { return events; }

private:
    void Record(b2Contact* contact, bool begin);

    std::vector<Event> events;
};

}  // namespace engine
