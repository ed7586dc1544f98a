/*
 * Ties one Box2D body to its entity and keeps their placements in agreement. The body is made by
 * the first Awake or OnEnable; until then velocity, force and torque gather in pending fields,
 * which EnsureBody hands over. Around a step, BeforeStep sends the entity's own moves and the
 * queued ones to Box2D, and AfterStep writes the outcome back. seenStamp holds the entity's
 * transform stamp as the body last took it over, so a different stamp means a move still to
 * follow. Public calls take degrees, Box2D radians.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// Settings from game code or authoring that Box2D must never see: NaN, infinities, negatives.
float Sane(float value, float fallback, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Log::Error("Rigidbody: ", what, " ", value, " is not usable, ", fallback, " taken");
    return fallback;
}

// Inertia for a body without shapes: a disc of half a unit, so it can still spin.
constexpr float BareInertiaPerMass = 0.125f;
constexpr float MinMass = 1e-4f;

}  // namespace

Rigidbody::~Rigidbody() = default;

// ---- lifecycle -----------------------------------------------------------------------------

void Rigidbody::Awake() {
    EnsureBody();
}

void Rigidbody::OnEnable() {
    EnsureBody();
    if (!body) return;
    PullFromEntity();  // a pooled entity may have been moved while it was switched off
    // Enabling makes the broad-phase entries at the body's present place, so the pull comes first;
    // otherwise they would be made at the old spot and then moved.
    body->SetEnabled(true);
    body->SetAwake(true);  // it may have gone to sleep on ground that is not there any more
    world->SetStepping(this, true);
}

void Rigidbody::OnDisable() {
    if (body) body->SetEnabled(false);
    if (world) world->SetStepping(this, false);
}

void Rigidbody::OnDestroy() {
    if (!world) return;
    // Colliders that stay behind move to another body (or one of their own).
    const std::vector<Collider*> left = colliders;
    for (Collider* c : left) c->Detach();
    colliders.clear();
    // Destroying a Box2D body also destroys its fixtures, so the colliders have to let go before
    // this. The pointer is cleared before the Attach calls below, so they cannot meet a dead body
    // through this component.
    if (body) world->Box2D().DestroyBody(body);
    body = nullptr;
    for (Collider* c : left)
        if (c->IsActiveAndEnabled()) c->Attach();
    world->Unregister(this);
    world = nullptr;
}

void Rigidbody::EnsureBody() {
    if (body) return;
    if (!world) world = &PhysicsWorld::Of(GetScene());
    Entity& e = GetEntity();
    const Vec3 p = e.Position();
    b2BodyDef def;
    def.type = ToBox2D(bodyType);
    // A non-finite placement leaves the definition at its defaults, the origin at angle 0.
    if (Finite(p.xy()) && std::isfinite(e.Rotation())) {
        def.position.Set(p.x, p.y);
        def.angle = e.Rotation() * Deg2Rad;
    }
    def.linearVelocity.Set(pendingVelocity.x, pendingVelocity.y);
    def.angularVelocity = pendingAngularVelocity;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    def.bullet = bullet;
    def.enabled = IsActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world->Box2D().CreateBody(&def);
    e.WatchPlacement();  // its moves by game code are the body's to follow
    world->Register(this);
    // Read once the body has the placement, so the first BeforeStep finds nothing to pull.
    seenStamp = e.TransformStamp();
    ApplyMass();
    if (pendingForce != Vec2{})
        body->ApplyForceToCenter(b2Vec2(pendingForce.x, pendingForce.y), true);
    if (pendingTorque != 0) body->ApplyTorque(pendingTorque, true);
    pendingForce = {};
    pendingTorque = 0;
    AdoptColliders();
}

void Rigidbody::AdoptColliders() {
    // Colliders below that were here before this body (on their own, or on a body further up)
    // belong to it now.
    std::vector<Collider*> below;
    GetEntity().GetComponentsInChildren(below, true);
    // A collider whose parent search names another Rigidbody stays with that one, and one already
    // attached here is left as it is.
    for (Collider* c : below)
        if (c->live && c->attached != this &&
            c->GetEntity().GetComponentInParent<Rigidbody>() == this)
            c->Reattach();
}

void Rigidbody::AddCollider(Collider* c) {
    for (Collider* known : colliders)
        if (known == c) return;
    colliders.push_back(c);
}

void Rigidbody::RemoveCollider(Collider* c) {
    std::erase(colliders, c);
}

void Rigidbody::ApplyMass() {
    if (!body || bodyType != BodyType::Dynamic) return;
    // Recomputed from the fixtures each time, so scaling starts from their own densities and
    // repeated calls do not pile up. With shapes of mass 2 and inertia 0.5, a set mass of 6 gives
    // inertia 1.5; without shapes, a mass of 4 gets 4 * 0.125 = 0.5.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    if (data.mass > 0) {
        // Same shapes, density scaled so the total is what the author asked for.
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = mass * BareInertiaPerMass;
    }
    data.mass = mass;
    body->SetMassData(&data);
}

// ---- settings ------------------------------------------------------------------------------

void Rigidbody::SetType(BodyType type) {
    bodyType = type;
    if (!body) return;
    body->SetType(ToBox2D(type));
    // Changing the type makes Box2D derive the mass from the shapes again, so the set mass has to
    // be put back.
    ApplyMass();
}

void Rigidbody::SetMass(float value) {
    // An unusable value keeps the present mass. Zero passes Sane and is raised to MinMass, so
    // AddForce can divide by the mass.
    mass = std::max(MinMass, Sane(value, mass, "mass"));
    ApplyMass();
}

void Rigidbody::SetGravityScale(float value) {
    gravityScale = std::isfinite(value) ? value : gravityScale;
    if (body) {
        body->SetGravityScale(gravityScale);
        // A sleeping body is not integrated and would ignore the new scale until something else
        // woke it.
        body->SetAwake(true);
    }
}

void Rigidbody::SetDrag(float value) {
    drag = Sane(value, drag, "drag");
    if (body) body->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = Sane(value, angularDrag, "angular drag");
    if (body) body->SetAngularDamping(angularDrag);
}

void Rigidbody::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (body) body->SetFixedRotation(value);
}

void Rigidbody::SetBullet(bool value) {
    bullet = value;
    if (body) body->SetBullet(value);
}

// ---- motion --------------------------------------------------------------------------------

Vec2 Rigidbody::Velocity() const {
    if (!body) return pendingVelocity;
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    if (!Finite(velocity)) return;
    pendingVelocity = velocity;
    if (body) body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody::AngularVelocity() const {
    return (body ? body->GetAngularVelocity() : pendingAngularVelocity) * Rad2Deg;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    pendingAngularVelocity = degreesPerSecond * Deg2Rad;
    if (body) body->SetAngularVelocity(pendingAngularVelocity);
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    if (!Finite(force)) return;
    if (!body) {
        // A force needs a step to act in, so it waits for the body. An impulse is a change of
        // velocity already: 6 on a mass of 2 adds 3 now, and a later SetMass does not rescale it.
        if (mode == ForceMode::Force)
            pendingForce += force;
        else
            pendingVelocity += force / mass;
        return;
    }
    const b2Vec2 f(force.x, force.y);
    if (mode == ForceMode::Force)
        body->ApplyForceToCenter(f, true);  // Box2D keeps it until the end of the next step
    else
        body->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!std::isfinite(torque)) return;
    if (!body) {
        if (mode == ForceMode::Force) pendingTorque += torque;
        return;
    }
    if (mode == ForceMode::Force)
        body->ApplyTorque(torque, true);
    else
        body->ApplyAngularImpulse(torque, true);
}

void Rigidbody::MovePosition(Vec2 position) {
    if (!Finite(position)) return;
    // Only noted here: BeforeStep places the body, so Position() reads the old place until then,
    // and of several calls before one step the last wins.
    hasMovePosition = true;
    movePosition = position;
}

void Rigidbody::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    hasMoveRotation = true;
    moveRotation = degrees;
}

// ---- placement -----------------------------------------------------------------------------

Vec2 Rigidbody::Position() const {
    if (!body) return GetEntity().Position().xy();
    const b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody::Rotation() const {
    return body ? body->GetAngle() * Rad2Deg : GetEntity().Rotation();
}

void Rigidbody::SetPosition(Vec2 position) {
    if (!Finite(position)) return;
    Entity& e = GetEntity();
    e.SetPosition({position.x, position.y, e.Position().z});
    if (!body) return;
    body->SetTransform(b2Vec2(position.x, position.y), body->GetAngle());
    world->NotePlaced(body);
    body->SetAwake(true);
    // Taken after the entity's own change, so BeforeStep does not see this move as new and place
    // the body a second time.
    seenStamp = e.TransformStamp();
}

void Rigidbody::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Entity& e = GetEntity();
    e.SetRotation(degrees);
    if (!body) return;
    body->SetTransform(body->GetPosition(), degrees * Deg2Rad);
    world->NotePlaced(body);
    body->SetAwake(true);
    seenStamp = e.TransformStamp();
}

void Rigidbody::WakeUp() {
    if (body) body->SetAwake(true);
}

void Rigidbody::Sleep() {
    if (body) body->SetAwake(false);
}

bool Rigidbody::IsSleeping() const {
    return body && !body->IsAwake();
}

// ---- the step ------------------------------------------------------------------------------

void Rigidbody::PullFromEntity() {
    Entity& e = GetEntity();
    const Vec3 p = e.Position();
    const float angle = e.Rotation() * Deg2Rad;
    // Noted before the check, so a bad placement is logged once and not at every step until the
    // entity moves again.
    seenStamp = e.TransformStamp();
    // A NaN placement would poison Box2D's broad phase for every body: keep the last sound one.
    if (!Finite(p.xy()) || !std::isfinite(angle)) {
        Log::Error("Rigidbody on ", e.Name(), ": its entity was moved to a non-finite placement");
        return;
    }
    body->SetTransform(b2Vec2(p.x, p.y), angle);
    world->NotePlaced(body);
}

void Rigidbody::BeforeStep(bool entityMayHaveMoved) {
    awakeBeforeStep = body && body->IsAwake();
    // A disabled body leaves here with its queued moves intact; they are applied in the first step
    // after it is enabled.
    if (!body || !body->IsEnabled()) return;
    if (entityMayHaveMoved && GetEntity().TransformStamp() != seenStamp) {
        PullFromEntity();  // game code moved the entity: the body follows
        body->SetAwake(true);
    }
    if (hasMovePosition || hasMoveRotation) {
        // Comes after the pull, so a queued move overrides a teleport, but only in the part it
        // names: an entity moved to (5, 0) at 30 degrees plus MoveRotation(90) gives (5, 0) at 90.
        const b2Vec2 p =
            hasMovePosition ? b2Vec2(movePosition.x, movePosition.y) : body->GetPosition();
        const float a = hasMoveRotation ? moveRotation * Deg2Rad : body->GetAngle();
        body->SetTransform(p, a);
        world->NotePlaced(body);
        body->SetAwake(true);
        hasMovePosition = hasMoveRotation = false;
    }
}

void Rigidbody::AfterStep() {
    // A step moves neither static nor disabled bodies, so they have nothing to write over the
    // entity's placement.
    if (!body || bodyType == BodyType::Static || !body->IsEnabled()) return;
    // A body that fell asleep in this step still moved in it.
    if (!awakeBeforeStep && !body->IsAwake()) return;
    Entity& e = GetEntity();
    const b2Vec2 p = body->GetPosition();
    // seenStamp is not renewed here, so this call has to leave TransformStamp alone; otherwise the
    // next BeforeStep would take the result for a move by game code and teleport the body.
    e.SetPlacementFromSimulation({p.x, p.y}, body->GetAngle() * Rad2Deg);
}

}  // namespace engine
