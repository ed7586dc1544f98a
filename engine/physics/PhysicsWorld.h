#pragma once
// PhysicsWorld: the scene's Box2D world, stepped in the physics phase of the frame.
//
// Each frame it adds the frame's scaled time to an accumulator and runs fixed steps of
// Time::FixedDelta for it: none while the time scale is 0, at most MaxStepsPerFrame (the rest
// is dropped, so a slow frame slows the game instead of spiralling). Around each step:
//   1. placements game code gave entities since the last step (teleports), reshaped or
//      re-layered colliders, and queued MovePosition/MoveRotation go to Box2D;
//   2. Box2D steps; contacts that begin or end are only recorded;
//   3. moving bodies write their placement back to their entities;
//   4. the recorded begin/end callbacks are delivered to every component of the collider's
//      entity and of its body's entity (when that is another one).
// Callbacks run outside the Box2D step, so they may create, move, disable or destroy anything.
// Contacts ended by disabling or deactivating a collider between steps are delivered at the
// next physics phase (or at once when the collider is destroyed first).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

class b2Body;
class b2World;

namespace engine {

class Collider;
class ContactRecorder;
class Rigidbody;
class Scene;

class PhysicsWorld : public System {
public:
    static constexpr int MaxStepsPerFrame = 4;
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The scene's world; added to the scene when it has none yet. Add it while building the
    /// scene rather than from inside a frame phase.
    static PhysicsWorld& Of(Scene& scene);
    /// The current scene's world, or null.
    static PhysicsWorld* Current();

    void StepPhysics(Scene& scene) override;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    /// Fixed steps run in the last physics phase.
    int StepsLastFrame() const { return stepsLastFrame; }
    /// Fixed steps run since the world was made.
    std::uint64_t StepCount() const { return stepCount; }
    /// Times the Box2D world was built again (Repack): a copy taken before is of another world.
    std::uint64_t RepackCount() const { return repackCount; }

    // queries (see Physics for their meaning)
    int RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                   std::span<RaycastHit> out, bool hitTriggers) const;
    int OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask, std::span<Collider*> out,
                         bool hitTriggers) const;
    /// Re-applies the layer matrix to every fixture (after the matrix changed).
    void RefilterAll();
    /// The Box2D world itself, to read only: for tools that inspect or copy it. Repack puts a
    /// new one in its place, so it is held for the moment only.
    const b2World& Box2DWorld() const { return *world; }
    /// Bodies that game code placed by hand (a teleport, not a step's motion) since the frame's
    /// physics phase began, in the order placed; a body placed twice is listed twice. For tools
    /// that replay the same Box2D work elsewhere (the benchmark's bare copy).
    struct Placement {
        const void* Body;  // the Box2D body, as an identity only: it may be gone by now
        Vec2 Position;
        float Radians;
    };
    const std::vector<Placement>& PlacedThisFrame() const { return placedThisFrame; }
    /// Notes a Box2D body placed by hand (the body and collider components call it).
    void NotePlaced(const b2Body* body);
    /// Builds the Box2D world again with the same bodies, shapes and touches, side by side in
    /// memory. Play makes and lets go of shapes and contacts all the time, which scatters them
    /// over Box2D's blocks and slows every step that walks them; a new play's preparation calls
    /// this so the play steps a world as tidy as a new one. Touches that begin or end by it (the
    /// step before left them due) are delivered as usual. Asked for from inside a contact
    /// delivery, it waits for the next physics phase.
    void Repack();

private:
    friend class Rigidbody;
    friend class Collider;

    b2World& Box2D() { return *world; }
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    /// An enabled body takes part in the per-step sync; an idle pooled one costs it nothing.
    void SetStepping(Rigidbody* rb, bool stepping);
    void Register(Collider* c);
    void Unregister(Collider* c);
    /// The collider got fixtures (or lost them): it joins (or leaves) the ones checked each step.
    void SetLive(Collider* c, bool live);
    void PushPlacements();
    void PushColliders();
    void PushBodies(bool entitiesMayHaveMoved);
    void PullPlacements();
    void DispatchEvents();
    /// Delivers what is pending now if any of it concerns this collider (it is going away).
    void DispatchEventsOf(const Collider* c);
    void Deliver(std::size_t index);
    void RepackNow();

    /// Box2D's world lives in one of two rooms kept for the scene's life: built again for a
    /// play, the new world goes into the other room, so the rebuilds of a long sitting reuse
    /// the same memory instead of leaving a world-sized hole behind each time.
    std::unique_ptr<unsigned char[]> worldRooms;
    int worldRoom = 0;
    b2World* world = nullptr;
    std::unique_ptr<ContactRecorder> recorder;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> steppingBodies;  // the enabled ones, in no particular order
    std::vector<Collider*> colliders;
    std::vector<Collider*> liveColliders;  // those with fixtures, in the order of `colliders`
    std::vector<Collider*> pushing;        // the live ones as a step began (reused storage)
    // The colliders and the bodies' entities were last checked when Entity::WatchedChangeStamp
    // read checkedThrough, and no collider has come to life nor body joined since.
    bool collidersChecked = false;
    bool bodiesChecked = false;
    std::uint64_t checkedThrough = 0;
    std::vector<Placement> placedThisFrame;  // capacity fixed at construction: never grows
    double accumulator = 0;
    int stepsLastFrame = 0;
    std::uint64_t stepCount = 0;
    bool dispatching = false;
    bool repackDue = false;
    std::uint64_t repackCount = 0;
};

}  // namespace engine
