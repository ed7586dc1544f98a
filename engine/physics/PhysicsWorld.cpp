#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <cstddef>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/Box2DCopying.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/OverlapCollector.h"
#include "engine/physics/RayCastCollector.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

/// One room for a Box2D world, rounded up so the second room starts as aligned as the first.
constexpr std::size_t WorldRoomBytes =
    (sizeof(b2World) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
    alignof(std::max_align_t);

// Float frame deltas add up a hair short of a whole step now and then.
constexpr double StepSlack = 1e-6;

// Box2D's broad phase keeps two growing lists: the proxies moved since the last pair update and
// the pairs they found. Both start with room for 16 and grow the first time a step needs more,
// which in a play would be an allocation in the middle of a frame. This much room is made while
// the world is still empty; the game's busiest steps stay far below it.
constexpr int ReservedMoves = 256;
constexpr int ReservedPairs = 256;
constexpr int ReservedProxies = 512;  // boxes in the tree: the busiest fight has under 200
constexpr float FarAway = 1e6f;       // clear of anything the game will put in the world

/// Takes the pairs of a broad-phase update and does nothing with them.
struct IgnorePairs {
    void AddPair(void*, void*) {}
};

void ReserveBroadPhase(b2World& world) {
    // The contact manager is only handed out read-only; its broad phase is the world's own.
    b2BroadPhase& broadPhase =
        const_cast<b2ContactManager&>(world.GetContactManager()).m_broadPhase;
    IgnorePairs ignore;
    // Room for boxes: the tree doubles its nodes when it runs out, and a world built again for
    // a play starts with only what stands in it then. Boxes in a row far away, let go of.
    int boxes[ReservedProxies];
    for (int i = 0; i < ReservedProxies; ++i) {
        b2AABB far;
        far.lowerBound.Set(FarAway + 2.0f * static_cast<float>(i), FarAway);
        far.upperBound = far.lowerBound + b2Vec2(1, 1);
        boxes[i] = broadPhase.CreateProxy(far, nullptr);
    }
    for (int i = ReservedProxies - 1; i >= 0; --i) broadPhase.DestroyProxy(boxes[i]);
    broadPhase.UpdatePairs(&ignore);  // forgets the moves they made
    // Room for moves: null entries, which a pair update passes over.
    for (int i = 0; i < ReservedMoves; ++i) broadPhase.TouchProxy(b2BroadPhase::e_nullProxy);
    broadPhase.UpdatePairs(&ignore);
    // Room for pairs: two overlapping stand-ins, one of them queried again and again. Removed in
    // the reverse order of their making, they leave the tree's free nodes in the order a fresh
    // tree hands them out, so the game's proxies get the ids they would have had.
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(1, 1);
    const int first = broadPhase.CreateProxy(box, nullptr);
    const int second = broadPhase.CreateProxy(box, nullptr);
    broadPhase.UpdatePairs(&ignore);  // clears their "just moved" marks: each now reports the other
    for (int i = 0; i < ReservedPairs; ++i) broadPhase.TouchProxy(first);
    broadPhase.UpdatePairs(&ignore);
    broadPhase.DestroyProxy(second);
    broadPhase.DestroyProxy(first);
}

// Box2D hands out its bodies, fixtures, shapes and contacts from blocks of its own, taking a
// new block from the heap whenever a kind runs out and never giving one back. A crowd larger
// than any before would take one in the middle of a frame: room for more than the busiest
// fight holds is taken while the world is still empty, by making that much and letting it go.
constexpr int WarmedBodies = 640;         // each with a box and a disc
constexpr int WarmedContactsSide = 36;    // shapes on each side of a crowd of overlaps

void WarmBlocks(b2World& world) {
    std::vector<b2Body*> made;
    made.reserve(WarmedBodies + 1 + WarmedContactsSide);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2CircleShape disc;
    disc.m_radius = 0.5f;
    b2BodyDef idle;
    idle.enabled = false;  // no broad-phase proxies: only the blocks are wanted
    for (int i = 0; i < WarmedBodies; ++i) {
        b2Body* b = world.CreateBody(&idle);
        b->CreateFixture(&box, 1);
        b->CreateFixture(&disc, 1);
        made.push_back(b);
    }
    // Contacts: one moving body's shapes over a row of still ones, every pair overlapping.
    b2BodyDef moving;
    moving.type = b2_dynamicBody;
    moving.position.Set(FarAway, FarAway);
    b2Body* mover = world.CreateBody(&moving);
    made.push_back(mover);
    b2BodyDef still;
    still.position.Set(FarAway, FarAway);
    for (int i = 0; i < WarmedContactsSide; ++i) {
        mover->CreateFixture(i % 2 ? static_cast<const b2Shape*>(&disc) : &box, 1);
        b2Body* b = world.CreateBody(&still);
        b->CreateFixture(i % 2 ? static_cast<const b2Shape*>(&box) : &disc, 1);
        made.push_back(b);
    }
    world.Step(0, 1, 1);  // finds the pairs and makes their contacts; moves nothing
    // Let go of in the reverse order of their making, so play is handed them again in that
    // order, side by side in memory as in a fresh world: the contacts first, all of them on
    // the moving body, newest first; then every body, newest first.
    world.DestroyBody(mover);
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (*it != mover) world.DestroyBody(*it);
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The two rooms a world is built in, turn about.
std::unique_ptr<unsigned char[]> MakeWorldRooms(std::size_t bytes) {
#ifdef __GLIBC__
    // Box2D takes its blocks from the heap 16 KiB at a time. Left among the game's small
    // long-lived things, each world built again for a new play would leave their holes behind,
    // and a long sitting's memory would creep up play by play. Blocks that size are mapped apart
    // from the heap instead, and go straight back to the system with the world they served.
    constexpr int Box2DBlockBytes = 16 * 1024;
    static const bool mappedApart = mallopt(M_MMAP_THRESHOLD, Box2DBlockBytes) == 1;
    (void)mappedApart;
#endif
    return std::make_unique<unsigned char[]>(bytes);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : worldRooms(MakeWorldRooms(2 * WorldRoomBytes)),
      world(new (worldRooms.get()) b2World(b2Vec2(gravity.x, gravity.y))),
      recorder(std::make_unique<ContactRecorder>()) {
    placedThisFrame.reserve(256);
    WarmBlocks(*world);
    world->SetContactListener(recorder.get());
    ReserveBroadPhase(*world);
    bodies.reserve(256);
    steppingBodies.reserve(256);
    colliders.reserve(512);
    liveColliders.reserve(512);
    pushing.reserve(512);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene frees its entities before its systems; anything still registered here lost
    // its world with us.
    world->SetContactListener(nullptr);
    world->~b2World();
    for (Rigidbody* rb : bodies) {
        rb->world = nullptr;
        rb->body = nullptr;
    }
    for (Collider* c : colliders) {
        c->world = nullptr;
        c->ownBody = nullptr;
        c->fixtures.clear();
    }
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (PhysicsWorld* w = scene.GetSystem<PhysicsWorld>()) return *w;
    return *scene.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
    Scene* scene = Scene::Current();
    return scene ? scene->GetSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!Finite(gravity)) return;
    world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->worldSlot >= 0) return;
    rb->worldSlot = static_cast<int>(bodies.size());
    bodies.push_back(rb);
    bodiesChecked = false;
}

void PhysicsWorld::SetStepping(Rigidbody* rb, bool stepping) {
    if (stepping == (rb->steppingSlot >= 0)) return;
    if (stepping) {
        rb->steppingSlot = static_cast<int>(steppingBodies.size());
        steppingBodies.push_back(rb);
        bodiesChecked = false;
        return;
    }
    const auto slot = static_cast<std::size_t>(rb->steppingSlot);
    steppingBodies[slot] = steppingBodies.back();
    steppingBodies[slot]->steppingSlot = rb->steppingSlot;
    steppingBodies.pop_back();
    rb->steppingSlot = -1;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    SetStepping(rb, false);
    if (rb->worldSlot < 0) return;
    const auto slot = static_cast<std::size_t>(rb->worldSlot);
    bodies[slot] = bodies.back();
    bodies[slot]->worldSlot = rb->worldSlot;
    bodies.pop_back();
    rb->worldSlot = -1;
}

void PhysicsWorld::Register(Collider* c) {
    if (c->worldSlot >= 0) return;
    c->worldSlot = static_cast<int>(colliders.size());
    colliders.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->worldSlot < 0) return;
    SetLive(c, false);
    const auto slot = static_cast<std::size_t>(c->worldSlot);
    Collider* moved = colliders.back();
    const bool movedLive = moved != c && moved->live;
    if (movedLive) SetLive(moved, false);  // it changes place: its live entry follows
    colliders[slot] = moved;
    moved->worldSlot = c->worldSlot;
    colliders.pop_back();
    c->worldSlot = -1;
    if (movedLive) SetLive(moved, true);
}

void PhysicsWorld::SetLive(Collider* c, bool live) {
    const auto at = std::lower_bound(
        liveColliders.begin(), liveColliders.end(), c->worldSlot,
        [](const Collider* m, int slot) { return m->worldSlot < slot; });
    const bool listed = at != liveColliders.end() && *at == c;
    if (live && !listed && c->worldSlot >= 0) {
        liveColliders.insert(at, c);
        collidersChecked = false;
    }
    if (!live && listed) liveColliders.erase(at);
}

// ---- the physics phase ---------------------------------------------------------------------

void PhysicsWorld::StepPhysics(Scene& scene) {
    stepsLastFrame = 0;
    placedThisFrame.clear();
    if (repackDue) RepackNow();
    DispatchEvents();  // contacts ended by switching things off since the last phase
    if (Time::Scale() <= 0) return;
    accumulator += Time::Delta();
    const auto due = static_cast<long>(std::floor((accumulator + StepSlack) / Time::FixedDelta));
    if (due <= 0) return;
    accumulator = std::max(0.0, accumulator - static_cast<double>(due) * Time::FixedDelta);
    const int steps = static_cast<int>(std::min<long>(due, MaxStepsPerFrame));
    for (int i = 0; i < steps; ++i) {
        PushPlacements();
        world->Step(static_cast<float>(Time::FixedDelta), VelocityIterations, PositionIterations);
        ++stepCount;
        ++stepsLastFrame;
        PullPlacements();
        DispatchEvents();
    }
}

void PhysicsWorld::NotePlaced(const b2Body* body) {
    if (placedThisFrame.size() == placedThisFrame.capacity()) return;  // a record, never a cost
    const b2Vec2 p = body->GetPosition();
    placedThisFrame.push_back({body, Vec2{p.x, p.y}, body->GetAngle()});
}

void PhysicsWorld::PushPlacements() {
    // Colliders first: a reshape reads the body's entity, which the body sync then follows.
    // Only those with fixtures, in registration order; most have not moved since the last
    // step, which is checked here without a call. A reshape may re-attach colliders as it
    // goes, so the walk is over the list as the step began.
    // Most steps, game code has moved, re-parented or re-layered no entity with a collider on
    // it or under it, and no collider has come to life: then none has anything to push.
    // The same goes for the bodies' entities, though queued moves still go out.
    const std::uint64_t watched = Entity::WatchedChangeStamp();
    const bool moved = watched != checkedThrough;
    checkedThrough = watched;
    if (moved || !collidersChecked) PushColliders();
    collidersChecked = true;
    PushBodies(moved || !bodiesChecked);
    bodiesChecked = true;
}

void PhysicsWorld::PushColliders() {
    // Colliders come in runs of siblings (an enemy's body, head, feet...): the parents' part of
    // the stamp is read once a run, and again after anything that may have moved something.
    pushing.assign(liveColliders.begin(), liveColliders.end());
    const Entity* lastParent = nullptr;
    std::uint64_t lastParentStamp = 0;
    for (Collider* c : pushing) {
        if (!c->live) continue;
        const Entity& e = c->GetEntity();
        const Entity* parent = e.Parent();
        std::uint64_t stamp = 0;
        if (!parent) {
            stamp = e.TransformStamp();
        } else {
            if (parent != lastParent) {
                lastParent = parent;
                lastParentStamp = parent->TransformStamp();
            }
            stamp = e.TransformStampUnder(lastParentStamp);
        }
        if (e.Layer() != c->seenLayer || stamp != c->seenStamp) {
            c->BeforeStep();
            lastParent = nullptr;
        }
    }
}

void PhysicsWorld::PushBodies(bool entitiesMayHaveMoved) {
    for (std::size_t i = 0; i < steppingBodies.size(); ++i)
        steppingBodies[i]->BeforeStep(entitiesMayHaveMoved);
}

void PhysicsWorld::PullPlacements() {
    // The write-back leaves the entities' transform stamps alone, so the next step does not
    // take these moves (or those of the children they carry) for game code's teleports.
    for (std::size_t i = 0; i < steppingBodies.size(); ++i) steppingBodies[i]->AfterStep();
}

void PhysicsWorld::RefilterAll() {
    for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->Refilter();
}

// ---- contact delivery ----------------------------------------------------------------------

void PhysicsWorld::DispatchEvents() {
    if (dispatching) return;  // the running delivery picks up what callbacks add
    dispatching = true;
    auto& events = recorder->Events();
    for (std::size_t i = 0; i < events.size(); ++i) Deliver(i);
    events.clear();
    dispatching = false;
}

void PhysicsWorld::DispatchEventsOf(const Collider* c) {
    for (const auto& ev : recorder->Events()) {
        if (ev.A.Get() == c || ev.B.Get() == c) {
            DispatchEvents();
            return;
        }
    }
}

namespace {

void Notify(Entity* e, bool trigger, bool begin, const Collision& collision, Collider& other) {
    // Index loop: a callback may add components; one that switches the entity off stops it.
    for (std::size_t i = 0; i < e->ComponentCount() && e->ActiveInHierarchy(); ++i) {
        Component* c = e->ComponentAt(i);
        if (trigger)
            begin ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
        else
            begin ? c->OnCollisionEnter(collision) : c->OnCollisionExit(collision);
    }
}

void NotifySide(Collider& ours, Rigidbody* ourBody, Collider& theirs, Rigidbody* theirBody,
                const ContactRecorder::Event& ev, Vec2 normal, Vec2 relativeVelocity) {
    Collision collision;
    collision.collider = &theirs;
    collision.rigidbody = theirBody;
    collision.otherCollider = &ours;
    collision.normal = normal;
    // Triggers hear only the other collider: their point would never be read.
    if (!ev.Trigger) collision.point = ev.Begin ? ev.Point : ours.WorldBounds().Center();
    collision.relativeVelocity = relativeVelocity;
    Entity* own = ours.EntityPtr();
    Entity* bodyEntity = ourBody ? ourBody->EntityPtr() : nullptr;
    if (own) Notify(own, ev.Trigger, ev.Begin, collision, theirs);
    if (bodyEntity && bodyEntity != own)
        Notify(bodyEntity, ev.Trigger, ev.Begin, collision, theirs);
}

}  // namespace

void PhysicsWorld::Deliver(std::size_t index) {
    // Taken out of the list: callbacks may end more contacts, which grows (and may move) it.
    // Moved rather than copied, its handles change hands without counting; what is left
    // behind is delivered already and matches no collider any more.
    const ContactRecorder::Event ev = std::move(recorder->Events()[index]);
    Collider* a = ev.A.Get();
    Collider* b = ev.B.Get();
    if (!a || !b) return;
    Rigidbody* ra = ev.BodyA.Get();
    Rigidbody* rb = ev.BodyB.Get();
    NotifySide(*a, ra, *b, rb, ev, -ev.Normal, ev.VelocityA - ev.VelocityB);
    a = ev.A.Get();
    b = ev.B.Get();
    if (!a || !b) return;
    NotifySide(*b, ev.BodyB.Get(), *a, ev.BodyA.Get(), ev, ev.Normal, ev.VelocityB - ev.VelocityA);
}

// ---- repacking -------------------------------------------------------------------------

namespace {

/// A touch between two fixture children, the lower fixture first, so both worlds' touches
/// compare whichever way round Box2D made the contact.
struct Touch {
    const b2Fixture* A;
    int ChildA;
    const b2Fixture* B;
    int ChildB;
    b2Contact* Contact;
    bool operator<(const Touch& o) const {
        if (A != o.A) return A < o.A;
        if (ChildA != o.ChildA) return ChildA < o.ChildA;
        if (B != o.B) return B < o.B;
        return ChildB < o.ChildB;
    }
};

Touch TouchOf(b2Contact* c, const b2Fixture* a, const b2Fixture* b) {
    Touch t{a, c->GetChildIndexA(), b, c->GetChildIndexB(), c};
    if (b < a || (a == b && t.ChildB < t.ChildA)) {
        std::swap(t.A, t.B);
        std::swap(t.ChildA, t.ChildB);
    }
    return t;
}

/// An empty world with the same settings, its blocks and broad phase warmed as a new one's,
/// made in `room`.
b2World* EmptyWorldLike(const b2World& old, unsigned char* room) {
    auto* fresh = new (room) b2World(old.GetGravity());
    fresh->SetAllowSleeping(old.GetAllowSleeping());
    fresh->SetWarmStarting(old.GetWarmStarting());
    fresh->SetContinuousPhysics(old.GetContinuousPhysics());
    fresh->SetSubStepping(old.GetSubStepping());
    WarmBlocks(*fresh);
    ReserveBroadPhase(*fresh);
    return fresh;
}

/// The new world's body and fixture for each old one.
struct Counterparts {
    std::vector<std::pair<const b2Body*, b2Body*>> Bodies;        // sorted by the old
    std::vector<std::pair<const b2Fixture*, b2Fixture*>> Fixtures;  // sorted by the old

    template <class T>
    static T* Find(const std::vector<std::pair<const T*, T*>>& list, const T* old) {
        const auto it = std::lower_bound(list.begin(), list.end(), old,
                                         [](const auto& p, const T* o) { return p.first < o; });
        return it != list.end() && it->first == old ? it->second : nullptr;
    }
    b2Body* Of(const b2Body* old) const { return old ? Find(Bodies, old) : nullptr; }
    b2Fixture* Of(const b2Fixture* old) const { return old ? Find(Fixtures, old) : nullptr; }
};

/// Every body with its fixtures, masses and sleep, made again in `into`. Box2D puts each new
/// body and fixture at the front of its list: made in reverse, the new lists run in the old
/// order, and so do the islands and the pairs found.
Counterparts CopyBodies(const b2World& from, b2World& into) {
    std::vector<const b2Body*> old;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) old.push_back(b);
    Counterparts made;
    made.Bodies.reserve(old.size());
    std::vector<const b2Fixture*> fixtures;
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        const b2Body& body = **it;
        const b2BodyDef def = BodyDefinitionOf(body);
        b2Body* to = into.CreateBody(&def);
        made.Bodies.emplace_back(&body, to);
        fixtures.clear();
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f)
            made.Fixtures.emplace_back(*f, CopyFixture(**f, *to));
        if (body.GetType() == b2_dynamicBody) {  // the engine's masses, not the shapes' own
            b2MassData mass;
            body.GetMassData(&mass);
            to->SetMassData(&mass);
        }
        to->SetAwake(body.IsAwake());
    }
    std::sort(made.Bodies.begin(), made.Bodies.end());
    std::sort(made.Fixtures.begin(), made.Fixtures.end());
    return made;
}

/// The world's touches, sorted; with `renamed`, in the fixtures of the world built from it.
std::vector<Touch> TouchesOf(b2World& world, const Counterparts* renamed) {
    std::vector<Touch> touches;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        touches.push_back(renamed ? TouchOf(c, renamed->Of(a), renamed->Of(b)) : TouchOf(c, a, b));
    }
    std::sort(touches.begin(), touches.end());
    return touches;
}

/// A new world finds its pairs and what touches without telling anyone. Box2D looks at no
/// contact between sleepers, which still touch: they are woken for the look and put back to
/// sleep (a sleeping body has no motion to lose).
void FindTouchesQuietly(b2World& world) {
    std::vector<b2Body*> sleepers;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->IsEnabled() && b->GetType() != b2_staticBody && !b->IsAwake()) {
            b->SetAwake(true);
            sleepers.push_back(b);
        }
    b2ContactManager& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
    for (b2Body* b : sleepers) b->SetAwake(false);
}

}  // namespace

void PhysicsWorld::Repack() {
    repackDue = true;
    if (!dispatching) RepackNow();
}

void PhysicsWorld::RepackNow() {
    repackDue = false;
    const int freshRoom = 1 - worldRoom;
    b2World* fresh = EmptyWorldLike(*world, worldRooms.get() + freshRoom * WorldRoomBytes);
    const Counterparts made = CopyBodies(*world, *fresh);
    for (Rigidbody* rb : bodies) rb->body = made.Of(rb->body);
    for (Collider* c : colliders) {
        c->ownBody = made.Of(c->ownBody);
        for (b2Fixture*& f : c->fixtures) f = made.Of(f);
    }
    const std::vector<Touch> before = TouchesOf(*world, &made);
    FindTouchesQuietly(*fresh);
    const std::vector<Touch> after = TouchesOf(*fresh, nullptr);
    // What changed is told as the next step would have told it.
    std::vector<Touch> changed;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(changed));
    for (const Touch& t : changed) recorder->EndContact(t.Contact);
    changed.clear();
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(changed));
    for (const Touch& t : changed) recorder->BeginContact(t.Contact);
    world->SetContactListener(nullptr);
    world->~b2World();
    world = fresh;
    worldRoom = freshRoom;
    world->SetContactListener(recorder.get());
#ifdef __GLIBC__
    // The old world's blocks went back to the system with it; what its copying freed on the
    // heap goes back too, so hundreds of plays keep the memory of one world.
    malloc_trim(0);
#endif
    ++repackCount;
    collidersChecked = false;
    bodiesChecked = false;
}

// ---- queries -------------------------------------------------------------------------------

int PhysicsWorld::RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                             std::span<RaycastHit> out, bool hitTriggers) const {
    for (RaycastHit& h : out) h = RaycastHit{};
    if (out.empty() || !Finite(origin) || !Finite(direction) || std::isnan(distance)) return 0;
    const Vec2 dir = direction.Normalized();
    const float length = std::clamp(distance, 0.0f, Physics::MaxRayDistance);
    RayCastCollector collector(layerMask, hitTriggers, origin, dir, length, out);
    // Box2D only reports where a ray enters a shape; a ray that starts inside one hits it at 0.
    const b2Vec2 p1(origin.x, origin.y);
    b2AABB box;
    box.lowerBound = p1 - b2Vec2(0.001f, 0.001f);
    box.upperBound = p1 + b2Vec2(0.001f, 0.001f);
    world->QueryAABB(&collector, box);
    if (length > 0 && dir.SqrLength() > 0) {
        const b2Vec2 p2(origin.x + dir.x * length, origin.y + dir.y * length);
        world->RayCast(&collector, p1, p2);
    }
    return collector.Count();
}

int PhysicsWorld::OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask,
                                   std::span<Collider*> out, bool hitTriggers) const {
    for (Collider*& c : out) c = nullptr;
    if (out.empty() || !Finite(point) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    b2CircleShape circle;
    circle.m_p.Set(point.x, point.y);
    circle.m_radius = radius;
    OverlapCollector collector(circle, layerMask, hitTriggers, out);
    b2AABB box;
    box.lowerBound.Set(point.x - radius, point.y - radius);
    box.upperBound.Set(point.x + radius, point.y + radius);
    world->QueryAABB(&collector, box);
    return collector.Count();
}

}  // namespace engine
