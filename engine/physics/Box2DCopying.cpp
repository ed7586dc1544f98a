/*
 * Reads a live Box2D body or fixture back into the definition struct that creates one. The caller
 * makes the new body from the definition first, then passes it to the fixture copy once per
 * fixture. A mass set by hand is not part of a body definition, so it has to be set again after
 * the fixtures are on.
 */
#include "engine/physics/Box2DCopying.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

b2BodyDef BodyDefinitionOf(const b2Body& b) {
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
    def.userData = const_cast<b2Body&>(b).GetUserData();  // Box2D reads it only non-const
    return def;
}

b2Fixture* CopyFixture(const b2Fixture& f, b2Body& into) {
    b2FixtureDef def;
    def.friction = f.GetFriction();
    def.restitution = f.GetRestitution();
    def.restitutionThreshold = f.GetRestitutionThreshold();
    def.density = f.GetDensity();
    def.isSensor = f.IsSensor();
    def.filter = f.GetFilterData();
    // The pointer itself is copied, so both fixtures name the same owner.
    def.userData = const_cast<b2Fixture&>(f).GetUserData();
    // All four live outside the switch because def.shape only points at one, which must still
    // exist when CreateFixture clones it.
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
        default: {  // a chain owns its points: made anew from the old one's
            const auto& from = *static_cast<const b2ChainShape*>(shape);
            // A closed loop stores its first point again at the end, so count and both neighbour
            // points are enough to keep it closed.
            chain.CreateChain(from.m_vertices, from.m_count, from.m_prevVertex, from.m_nextVertex);
            def.shape = &chain;
            break;
        }
    }
    return into.CreateFixture(&def);
}

}  // namespace engine
