#pragma once
// Collider: a shape that touches other shapes. It becomes one or more Box2D fixtures on the
// nearest Rigidbody of its entity or ancestors; without one it gets a static body of its own
// that follows its entity. The shape is given in the entity's local units and scales with the
// entity's LossyScale (a mirrored entity mirrors its colliders).
//
// A trigger (IsTrigger) is a sensor: it reports OnTriggerEnter/Exit and never pushes. Disabling
// the component or deactivating its entity removes the fixtures; enabling brings them back.
// The entity's name, tag and layer are the collider's.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    /// One convex part of the shape in the entity's local units.
    struct Piece {
        bool Circle = false;
        Vec2 Center;  // circles
        float Radius = 0;
        std::array<Vec2, 8> Points{};  // polygons, counter-clockwise, convex
        int Count = 0;
    };

    ~Collider() override;

    // material
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    float Friction() const { return friction; }
    void SetFriction(float value);
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);

    // questions
    /// The body this collider's fixtures are on, or null when it has a static body of its own.
    Rigidbody* AttachedRigidbody() const { return attached; }
    /// World box around the shape, from the entity's current placement.
    Bounds WorldBounds() const;
    /// Whether the two touch as of the last physics step.
    bool IsTouching(const Collider& other) const;
    /// Whether the world point lies inside the shape (false while it has no fixtures).
    bool OverlapPoint(Vec2 point) const;
    /// Whether the collider has fixtures in the world now (active, enabled, valid shape).
    bool InWorld() const { return !fixtures.empty(); }

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    /// Subclasses call this when their geometry changed; live fixtures follow at once.
    void ShapeChanged();
    /// Writes the shape's convex pieces, in local units, offset included.
    virtual void BuildPieces(std::vector<Piece>& out) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactRecorder;

    /// Where the shape sits relative to the body it is fixed to; a change means a reshape.
    struct Placement {
        Vec2 Position;
        float Rotation = 0;
        Vec2 Scale{1, 1};
        bool Near(const Placement& o) const;
    };

    void Attach();
    void Detach();
    void Reattach();
    void CreateFixtures(b2Body* target);
    void DestroyFixtures();
    void Reshape();
    void Refilter();
    void BeforeStep();
    void FollowEntity();
    b2Body* TargetBody() const;
    Placement CurrentPlacement() const;
    const std::vector<Piece>& Pieces() const;
    int FilterLayer() const;

    // First, next to the entity link: the physics step reads these of every live collider.
    bool live = false;  // OnEnable ran and OnDisable has not
    int seenLayer = -1;  // the entity's layer when the filter was last set
    std::uint64_t seenStamp = 0;

    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;

    PhysicsWorld* world = nullptr;
    Rigidbody* attached = nullptr;
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    mutable std::vector<Piece> pieces;
    mutable bool piecesDirty = true;
    Placement placement;
    int filterLayer = -1;
    int badLayer = -1;  // the out-of-range layer already reported
    bool reportedBadShape = false;
    int worldSlot = -1;
};

}  // namespace engine
