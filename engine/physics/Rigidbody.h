#pragma once
// Rigidbody: puts its entity under the physics world's control. The body follows the entity's
// world placement when it is created and whenever game code moves the entity; after each
// physics step a moving body writes its placement back to the entity.
//
// Every collider on this entity or its descendants (down to the next Rigidbody) is a fixture
// of this body. Settings may be changed at any time; they apply at once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

enum class ForceMode {
    /// Accumulates and acts during the next physics step (scaled by the step's length).
    Force,
    /// Changes the velocity at once.
    Impulse,
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    explicit Rigidbody(BodyType type) : bodyType(type) {}
    ~Rigidbody() override;

    // settings
    BodyType Type() const { return bodyType; }
    void SetType(BodyType type);
    /// Mass in kilograms, whatever the colliders' sizes (dynamic bodies only).
    float Mass() const { return mass; }
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    /// Linear damping: velocity lost per second, proportionally.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    /// Continuous collision against other moving bodies, for fast things like kunai.
    bool IsBullet() const { return bullet; }
    void SetBullet(bool value);

    // motion
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// Torque in newton-metres (an angular impulse with ForceMode::Impulse).
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    /// Moves the body to this world point at the next physics step.
    void MovePosition(Vec2 position);
    /// Turns the body to this rotation (degrees) at the next physics step.
    void MoveRotation(float degrees);

    // placement
    /// The body's world position (the entity's until the body exists).
    Vec2 Position() const;
    /// The body's rotation in degrees, counter-clockwise.
    float Rotation() const;
    /// Puts the body and its entity here at once (a teleport; velocity is kept).
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);

    // sleep
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void EnsureBody();
    void AdoptColliders();
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ApplyMass();
    void PullFromEntity();
    /// Sends game code's move of the entity (when there may have been one) and queued moves.
    void BeforeStep(bool entityMayHaveMoved);
    void AfterStep();

    // settings
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool bullet = false;

    // motion held until the body exists
    Vec2 pendingVelocity;
    float pendingAngularVelocity = 0;  // radians per second
    Vec2 pendingForce;
    float pendingTorque = 0;

    // moves for the next step
    bool hasMovePosition = false;
    Vec2 movePosition;
    bool hasMoveRotation = false;
    float moveRotation = 0;

    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider*> colliders;
    std::uint64_t seenStamp = 0;
    bool awakeBeforeStep = false;
    int worldSlot = -1;
    int steppingSlot = -1;  // in the world's list of enabled bodies, or -1
};

}  // namespace engine
