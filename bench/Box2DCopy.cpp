#include "Box2DCopy.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

namespace {

b2BodyDef DefinitionOf(const b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.allowSleep = b.IsSleepingAllowed();
    def.awake = b.IsAwake();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.gravityScale = b.GetGravityScale();
    return def;
}

void CopyFixture(const b2Fixture& f, b2Body& into) {
    b2FixtureDef def;
    def.friction = f.GetFriction();
    def.restitution = f.GetRestitution();
    def.restitutionThreshold = f.GetRestitutionThreshold();
    def.density = f.GetDensity();
    def.isSensor = f.IsSensor();
    def.filter = f.GetFilterData();
    // The shapes are copied by kind: a copy of the same value is the same shape.
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    b2ChainShape chain;
    const b2Shape* shape = f.GetShape();
    switch (f.GetType()) {
        case b2Shape::e_circle:
            circle = *static_cast<const b2CircleShape*>(shape);
            def.shape = &circle;
            break;
        case b2Shape::e_polygon:
            polygon = *static_cast<const b2PolygonShape*>(shape);
            def.shape = &polygon;
            break;
        case b2Shape::e_edge:
            edge = *static_cast<const b2EdgeShape*>(shape);
            def.shape = &edge;
            break;
        case b2Shape::e_chain: {
            const auto& c = *static_cast<const b2ChainShape*>(shape);
            chain.CreateChain(c.m_vertices, c.m_count, c.m_prevVertex, c.m_nextVertex);
            def.shape = &chain;
            break;
        }
        default:
            return;
    }
    into.CreateFixture(&def);
}

}  // namespace

Box2DCopy::Box2DCopy(const b2World& source)
    : world(std::make_unique<b2World>(source.GetGravity())) {
    world->SetAllowSleeping(source.GetAllowSleeping());
    world->SetWarmStarting(source.GetWarmStarting());
    world->SetContinuousPhysics(source.GetContinuousPhysics());
    world->SetSubStepping(source.GetSubStepping());
    world->SetContactListener(&listener);
    // Box2D puts each new body and fixture at the front of its list: made in reverse, the
    // copy's lists run in the source's order, and so do its islands and broad-phase pairs.
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const b2Body& from = **it;
        const b2BodyDef def = DefinitionOf(from);
        b2Body* to = world->CreateBody(&def);
        counterparts.emplace_back(&from, to);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) CopyFixture(**f, *to);
        // The game sets masses of its own; fixtures made here reset them to the shapes'.
        if (from.GetType() == b2_dynamicBody) {
            b2MassData mass;
            from.GetMassData(&mass);
            to->SetMassData(&mass);
        }
        to->SetAwake(from.IsAwake());
    }
    std::sort(counterparts.begin(), counterparts.end());
}

void Box2DCopy::Place(const std::vector<engine::PhysicsWorld::Placement>& placed) {
    for (const auto& p : placed) {
        const auto* body = static_cast<const b2Body*>(p.Body);
        auto it = std::lower_bound(counterparts.begin(), counterparts.end(), body,
                                   [](const auto& pair, const b2Body* b) { return pair.first < b; });
        if (it == counterparts.end() || it->first != body) continue;
        it->second->SetTransform(b2Vec2(p.Position.x, p.Position.y), p.Radians);
        it->second->SetAwake(true);
    }
}

Box2DCopy::~Box2DCopy() = default;

void Box2DCopy::Step() {
    world->Step(static_cast<float>(engine::Time::FixedDelta), engine::PhysicsWorld::VelocityIterations,
                engine::PhysicsWorld::PositionIterations);
}

int Box2DCopy::AwakeBodies() const {
    int n = 0;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        n += b->IsAwake() && b->GetType() != b2_staticBody ? 1 : 0;
    return n;
}

int Box2DCopy::Fixtures() const {
    int n = 0;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

int Box2DCopy::Sensors() const {
    int n = 0;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) n += f->IsSensor();
    return n;
}

}  // namespace bench
