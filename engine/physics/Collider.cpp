/*
 * Keeps a component's shape in the Box2D world as fixtures, either on the nearest Rigidbody's body
 * or on a static body of its own. Enabling attaches and disabling detaches; in between, BeforeStep
 * compares layer, transform stamp and placement with the values last seen and does no more than
 * the change needs: nothing, a new filter, a reshape or a full reattach. Subclasses supply convex
 * pieces in local units, cached until ShapeChanged, and MakeShape turns them into shapes in the
 * body's frame. Awake must have found the world before anything can attach.
 */
#include "engine/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonTools.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Box2D merges points closer than half its slop and needs a real area: stay well clear of both.
constexpr float WeldDistance = b2_linearSlop;
constexpr float MinArea = 1e-5f;
// Serves positions, degrees and scale factors alike, so rounding noise does not cause a reshape.
constexpr float PlacementTolerance = 1e-4f;

/// Maps the collider's local units into the frame of the body it is fixed to.
struct BodyFrame {
    const Entity& Shape;
    Vec2 Origin;
    float Rotation;
    float CircleScale;
    // Goes through world space, then undoes the body's position and rotation. The body's scale
    // stays in the result, since a Box2D body has none of its own.
    Vec2 ToBody(Vec2 local) const {
        return RotateDeg(Shape.TransformPoint(local) - Origin, -Rotation);
    }
};

/// The Box2D shape of one piece, or false when it has shrunk to nothing (zero scale or size).
bool MakeShape(const BodyFrame& frame, const Collider::Piece& piece, b2CircleShape& circle,
               b2PolygonShape& polygon) {
    if (piece.Circle) {
        const float r = piece.Radius * frame.CircleScale;
        // Written as a negation so that a NaN radius fails too.
        if (!(r > 0) || !std::isfinite(r)) return false;
        const Vec2 c = frame.ToBody(piece.Center);
        circle.m_p.Set(c.x, c.y);
        circle.m_radius = r;
        return std::isfinite(c.x) && std::isfinite(c.y);
    }
    std::array<Vec2, 8> moved{};
    for (int i = 0; i < piece.Count; ++i) moved[i] = frame.ToBody(piece.Points[i]);
    // A mirrored entity reverses the order of its points, so the hull is taken after the move, and
    // the area test below accepts only a positive, counter-clockwise result.
    std::array<Vec2, 8> hull{};
    const int n = PolygonTools::ConvexHull(std::span<const Vec2>(moved.data(), piece.Count),
                                           WeldDistance, hull);
    if (n < 3 || n > 8) return false;
    // Catches slivers whose points lie far enough apart: a triangle 0.02 wide and 0.0005 high has
    // area 5e-6 and is refused. A NaN area fails as well.
    if (!(PolygonTools::SignedArea(std::span<const Vec2>(hull.data(), n)) > MinArea)) return false;
    b2Vec2 pts[8];
    for (int i = 0; i < n; ++i) pts[i].Set(hull[i].x, hull[i].y);
    polygon.Set(pts, n);
    return true;
}

}  // namespace

Collider::~Collider() = default;

bool Collider::Placement::Near(const Placement& o) const {
    return std::abs(Position.x - o.Position.x) <= PlacementTolerance &&
           std::abs(Position.y - o.Position.y) <= PlacementTolerance &&
           std::abs(Rotation - o.Rotation) <= PlacementTolerance &&
           std::abs(Scale.x - o.Scale.x) <= PlacementTolerance &&
           std::abs(Scale.y - o.Scale.y) <= PlacementTolerance;
}

// ---- lifecycle -----------------------------------------------------------------------------

void Collider::Awake() {
    // Attach does nothing while world is null, so this has to come before OnEnable.
    if (!world) world = &PhysicsWorld::Of(GetScene());
    world->Register(this);
}

void Collider::OnEnable() {
    Attach();
}

void Collider::OnDisable() {
    Detach();
}

void Collider::OnDestroy() {
    Detach();
    if (!world) return;
    // The static body survives Detach so that enabling again can reuse it; it goes here, or in
    // Attach when a Rigidbody takes over.
    if (ownBody) world->Box2D().DestroyBody(ownBody);
    ownBody = nullptr;
    // Whoever touched us hears about it now, while we still exist.
    world->DispatchEventsOf(this);
    world->Unregister(this);
    world = nullptr;
}

// ---- fixtures ------------------------------------------------------------------------------

void Collider::Attach() {
    if (live || !world) return;
    Rigidbody* rb = GetEntity().GetComponentInParent<Rigidbody>();
    // The body may not exist yet. If there is still none afterwards, the collider falls back to a
    // static body of its own.
    if (rb) rb->EnsureBody();
    b2Body* target = nullptr;
    if (rb && rb->body) {
        attached = rb;
        rb->AddCollider(this);
        if (ownBody) world->Box2D().DestroyBody(ownBody);
        ownBody = nullptr;
        target = rb->body;
    } else {
        attached = nullptr;
        if (!ownBody) {
            // No user data is set on this body, which is how ContactRecorder comes to report a
            // null Rigidbody for scenery.
            b2BodyDef def;
            def.type = b2_staticBody;
            ownBody = world->Box2D().CreateBody(&def);
        }
        // Placed before the fixtures are made, so they enter the broad phase where the entity
        // stands and not at the origin.
        FollowEntity();
        target = ownBody;
    }
    live = true;
    GetEntity().WatchPlacement();
    world->SetLive(this, true);
    // Remembers what the fixtures are about to be built from, so the next BeforeStep finds nothing
    // to redo.
    placement = CurrentPlacement();
    seenStamp = GetEntity().TransformStamp();
    CreateFixtures(target);
    // Comes last because adding a fixture with density makes Box2D work out the body's mass anew,
    // overwriting the Rigidbody's.
    if (attached) attached->ApplyMass();
}

void Collider::Detach() {
    if (!live) return;
    live = false;
    if (world) world->SetLive(this, false);
    // Has to run while attached is still set, since TargetBody finds the fixtures' body through
    // it.
    DestroyFixtures();
    if (attached) {
        attached->RemoveCollider(this);
        attached->ApplyMass();
        attached = nullptr;
    }
}

void Collider::Reattach() {
    Detach();
    // An inactive or disabled collider stays detached until OnEnable.
    if (IsActiveAndEnabled()) Attach();
}

b2Body* Collider::TargetBody() const {
    return attached ? attached->body : ownBody;
}

// Appends to fixtures, so callers empty the list first. A piece that yields no shape is left out
// while the others still go in.
void Collider::CreateFixtures(b2Body* target) {
    if (!target) return;
    seenLayer = GetEntity().Layer();
    filterLayer = FilterLayer();
    const Entity& bodyEntity = attached ? attached->GetEntity() : GetEntity();
    const Vec3 scale = GetEntity().LossyScale();
    const BodyFrame frame{GetEntity(), bodyEntity.Position().xy(), bodyEntity.Rotation(),
                          std::max(std::abs(scale.x), std::abs(scale.y))};
    b2FixtureDef def;
    // The body's mass is the Rigidbody's; density only spreads it over the solid shapes, so a
    // wide trigger (a detection range) does not move the centre of mass.
    def.density = isTrigger ? 0.0f : 1.0f;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    // One bit per layer: layer 3 gives 8. With the group index left at 0, two fixtures collide
    // only if each one's mask holds the other's category bit.
    def.filter.categoryBits = static_cast<std::uint16_t>(1u << filterLayer);
    def.filter.maskBits = Physics::CollisionMaskOf(filterLayer);
    // Stored as a Collider pointer, the type that ContactRecorder, OverlapCollector and IsTouching
    // cast it back to.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool skipped = false;
    for (const Piece& piece : Pieces()) {
        if (!MakeShape(frame, piece, circle, polygon)) {
            skipped = true;
            continue;
        }
        def.shape = piece.Circle ? static_cast<const b2Shape*>(&circle) : &polygon;
        // CreateFixture clones the shape, so circle and polygon can be reused for the next piece.
        fixtures.push_back(target->CreateFixture(&def));
    }
    target->SetAwake(true);  // a sleeping body would not notice its new shape
    if ((skipped || Pieces().empty()) && !reportedBadShape) {
        reportedBadShape = true;
        Log::Error("Collider on ", GetEntity().Name(),
                   ": its shape has no area (size or scale 0?)");
    }
}

// Box2D ends the touching contacts of a destroyed fixture, so ContactRecorder hears of them from
// here, outside a step as well.
void Collider::DestroyFixtures() {
    b2Body* body = TargetBody();
    if (body)
        for (b2Fixture* f : fixtures) body->DestroyFixture(f);
    fixtures.clear();
}

void Collider::Reshape() {
    b2Body* body = TargetBody();
    if (!body) return;
    const auto& ps = Pieces();
    // Fixture i stands for piece i only if no piece was left out, so a differing count means a
    // rebuild. So does a piece that changed between circle and polygon.
    bool inPlace = fixtures.size() == ps.size();
    for (std::size_t i = 0; i < fixtures.size() && inPlace; ++i)
        inPlace = (fixtures[i]->GetType() == b2Shape::e_circle) == ps[i].Circle;
    if (inPlace) {
        // Reshaping in place keeps the contacts, so a growing trigger does not leave and
        // re-enter everything it covers.
        const Entity& bodyEntity = attached ? attached->GetEntity() : GetEntity();
        const Vec3 scale = GetEntity().LossyScale();
        const BodyFrame frame{GetEntity(), bodyEntity.Position().xy(), bodyEntity.Rotation(),
                              std::max(std::abs(scale.x), std::abs(scale.y))};
        b2CircleShape circle;
        b2PolygonShape polygon;
        // Tries every piece before the next loop writes any, so one failing piece cannot leave the
        // fixtures half changed.
        for (std::size_t i = 0; i < ps.size() && inPlace; ++i)
            inPlace = MakeShape(frame, ps[i], circle, polygon);
        for (std::size_t i = 0; i < ps.size() && inPlace; ++i) {
            // Made a second time because circle and polygon hold only the latest piece.
            MakeShape(frame, ps[i], circle, polygon);
            if (ps[i].Circle)
                *static_cast<b2CircleShape*>(fixtures[i]->GetShape()) = circle;
            else
                *static_cast<b2PolygonShape*>(fixtures[i]->GetShape()) = polygon;
        }
    }
    if (inPlace) {
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad phase
        world->NotePlaced(body);
        body->SetAwake(true);
    } else {
        DestroyFixtures();
        CreateFixtures(body);
    }
    // Writing into a shape does not make Box2D recompute the mass, yet the new area may shift its
    // centre.
    if (attached) attached->ApplyMass();
}

void Collider::Refilter() {
    seenLayer = GetEntity().Layer();
    filterLayer = FilterLayer();
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(1u << filterLayer);
    filter.maskBits = Physics::CollisionMaskOf(filterLayer);
    // Box2D checks existing contacts against the new filter, so the fixtures can stay.
    for (b2Fixture* f : fixtures) f->SetFilterData(filter);
}

int Collider::FilterLayer() const {
    const int layer = GetEntity().Layer();
    if (layer >= 0 && layer < Physics::MaxLayers) return layer;
    // Logs a bad layer once, and again only when it changes to another bad one.
    if (badLayer != layer) {
        const_cast<Collider*>(this)->badLayer = layer;
        Log::Error("Collider on ", GetEntity().Name(), ": layer ", layer,
                   " is outside the physics layers; it collides as layer 0");
    }
    return 0;
}

void Collider::ShapeChanged() {
    piecesDirty = true;
    // While detached only the flag is set; the next Attach builds from the new pieces.
    if (live) Reshape();
}

const std::vector<Collider::Piece>& Collider::Pieces() const {
    // The cache is mutable so that const questions such as WorldBounds can fill it.
    if (piecesDirty) {
        pieces.clear();
        BuildPieces(pieces);
        piecesDirty = false;
    }
    return pieces;
}

Collider::Placement Collider::CurrentPlacement() const {
    const Entity& e = GetEntity();
    const Vec3 scale = e.LossyScale();
    // On its own entity's body the shape never shifts or turns relative to it, so only scale
    // counts and plain movement causes no reshape.
    if (!attached || &attached->GetEntity() == &e) return {{}, 0, {scale.x, scale.y}};
    const Entity& b = attached->GetEntity();
    // With the body at (10, 0) turned 90 degrees and this entity at (10, 3), the offset (0, 3)
    // becomes (3, 0). It stays so while both move together.
    const Vec2 rel = RotateDeg(e.Position().xy() - b.Position().xy(), -b.Rotation());
    return {rel, e.Rotation() - b.Rotation(), {scale.x, scale.y}};
}

// ---- the step ------------------------------------------------------------------------------

void Collider::BeforeStep() {
    if (!live) return;
    const Entity& e = GetEntity();
    if (e.Layer() != seenLayer) {
        seenLayer = e.Layer();
        // Compares the layer in effect: two different out-of-range layers both act as 0, so
        // switching between them needs no new filter.
        if (FilterLayer() != filterLayer) Refilter();
    }
    const std::uint64_t stamp = e.TransformStamp();
    // Parent lookup and placement below are worked out only when the stamp has moved.
    if (stamp == seenStamp) return;
    seenStamp = stamp;
    if (GetEntity().GetComponentInParent<Rigidbody>() != attached) {
        Reattach();  // moved under another body, or out from under one
        return;
    }
    if (ownBody) FollowEntity();
    const Placement now = CurrentPlacement();
    // The stored placement is the last one applied, so slow drift adds up: at 0.00004 a step, the
    // third step reaches 0.00012 and reshapes.
    if (!now.Near(placement)) {
        placement = now;
        Reshape();
    }
}

void Collider::FollowEntity() {
    const Vec3 p = GetEntity().Position();
    // Entities turn in degrees, Box2D in radians: 90 becomes about 1.571.
    const float angle = GetEntity().Rotation() * Deg2Rad;
    // A NaN placement would poison Box2D's broad phase: keep the last sound one.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
        Log::Error("Collider on ", GetEntity().Name(), ": its entity has a non-finite placement");
        return;
    }
    ownBody->SetTransform(b2Vec2(p.x, p.y), angle);
    world->NotePlaced(ownBody);
}

// ---- material ------------------------------------------------------------------------------

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    if (!live) return;
    // New fixtures rather than a flag flip: contacts that began solid end solid.
    DestroyFixtures();
    CreateFixtures(TargetBody());
    // Triggers have density 0, so the switch changes which shapes the mass is spread over.
    if (attached) attached->ApplyMass();
}

void Collider::SetFriction(float value) {
    // A negative, infinite or NaN value is ignored and the old one kept.
    if (!std::isfinite(value) || value < 0) return;
    friction = value;
    // Contacts that already exist keep the friction they were mixed with; the new value counts for
    // later ones.
    for (b2Fixture* f : fixtures) f->SetFriction(value);
}

void Collider::SetBounciness(float value) {
    if (!std::isfinite(value) || value < 0) return;
    bounciness = value;
    for (b2Fixture* f : fixtures) f->SetRestitution(value);
}

// ---- questions -----------------------------------------------------------------------------

Bounds Collider::WorldBounds() const {
    // Works from the pieces and the entity, so it also answers while there are no fixtures.
    // Without pieces the box is just the entity's position.
    const Entity& e = GetEntity();
    const Vec2 origin = e.Position().xy();
    Bounds box{origin, origin};
    bool first = true;
    auto grow = [&](Vec2 p) {
        // The first point replaces the starting box. Otherwise a box 2 wide at offset (10, 0)
        // would span 0 to 11 instead of 9 to 11.
        if (first) {
            box = {p, p};
            first = false;
            return;
        }
        box.Min = {std::min(box.Min.x, p.x), std::min(box.Min.y, p.y)};
        box.Max = {std::max(box.Max.x, p.x), std::max(box.Max.y, p.y)};
    };
    const Vec3 scale = e.LossyScale();
    // The same larger scale that CreateFixtures gives its circles.
    const float circleScale = std::max(std::abs(scale.x), std::abs(scale.y));
    for (const Piece& piece : Pieces()) {
        if (piece.Circle) {
            const Vec2 c = e.TransformPoint(piece.Center);
            const float r = piece.Radius * circleScale;
            grow(c - Vec2{r, r});
            grow(c + Vec2{r, r});
        } else {
            for (int i = 0; i < piece.Count; ++i) grow(e.TransformPoint(piece.Points[i]));
        }
    }
    return box;
}

bool Collider::IsTouching(const Collider& other) const {
    for (const b2Fixture* f : fixtures) {
        // The list belongs to the whole body and includes contacts of its other colliders, so each
        // is matched against our own fixture below.
        for (const b2ContactEdge* edge = f->GetBody()->GetContactList(); edge; edge = edge->next) {
            const b2Contact* c = edge->contact;
            // Box2D also lists pairs whose bounding boxes merely overlap.
            if (!c->IsTouching()) continue;
            b2Fixture* a = const_cast<b2Contact*>(c)->GetFixtureA();
            b2Fixture* b = const_cast<b2Contact*>(c)->GetFixtureB();
            b2Fixture* theirs = a == f ? b : (b == f ? a : nullptr);
            if (theirs &&
                reinterpret_cast<const Collider*>(theirs->GetUserData().pointer) == &other)
                return true;
        }
    }
    return false;
}

bool Collider::OverlapPoint(Vec2 point) const {
    const b2Vec2 p(point.x, point.y);
    // Asks the fixtures as last placed, so after the entity moves the answer may lag behind
    // WorldBounds until they are updated.
    for (const b2Fixture* f : fixtures)
        if (f->TestPoint(p)) return true;
    return false;
}

}  // namespace engine
