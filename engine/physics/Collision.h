#pragma once
// What a component learns about a contact between two solid colliders. Seen from the receiving
// side: `otherCollider` is ours, `collider` and `rigidbody` belong to what we touched.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct Collision {
    /// The collider we touched.
    Collider* collider = nullptr;
    /// The body that collider is fixed to, or null when it has none of its own (scenery).
    Rigidbody* rigidbody = nullptr;
    /// Our collider that made the contact.
    Collider* otherCollider = nullptr;
    /// Unit normal pointing from the other collider toward ours (landing on a floor gives (0, 1)).
    /// Zero when a contact ends.
    Vec2 normal;
    /// A world point of the contact (the middle of the touching points); our collider's centre
    /// when a contact ends.
    Vec2 point;
    /// Our velocity minus the other's at the contact point, when the contact began.
    Vec2 relativeVelocity;
};

}  // namespace engine
