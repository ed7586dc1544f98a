/*
 * Rebuilds a Box2D world from another one, then lets a benchmark step it on its own. The
 * constructor copies settings, bodies and fixtures and records which copy belongs to which source
 * body. Place uses that record to repeat the game's teleports and belongs before the Step that
 * should feel them. The counting methods walk the copy's lists afresh on each call.
 */
#include "Box2DCopy.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Box2DCopying.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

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
    // If the source lists C, B, A, the bodies are created as A, B, C, and the copy again lists C,
    // B, A.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const b2Body& from = **it;
        const b2BodyDef def = engine::BodyDefinitionOf(from);
        b2Body* to = world->CreateBody(&def);
        counterparts.emplace_back(&from, to);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) engine::CopyFixture(**f, *to);
        // The game sets masses of its own; fixtures made here reset them to the shapes'.
        if (from.GetType() == b2_dynamicBody) {
            b2MassData mass;
            from.GetMassData(&mass);
            to->SetMassData(&mass);
        }
        to->SetAwake(from.IsAwake());
    }
    // Place finds bodies by binary search, which needs the pairs ordered by source address.
    std::sort(counterparts.begin(), counterparts.end());
}

void Box2DCopy::Place(const std::vector<engine::PhysicsWorld::Placement>& placed) {
    for (const auto& p : placed) {
        const auto* body = static_cast<const b2Body*>(p.Body);
        auto it = std::lower_bound(counterparts.begin(), counterparts.end(), body,
                                   [](const auto& pair, const b2Body* b) { return pair.first < b; });
        // lower_bound gives the first pair not below the address, which may belong to another
        // body, so the address itself is compared too. The source pointer serves only as a key
        // here and is not dereferenced.
        if (it == counterparts.end() || it->first != body) continue;
        it->second->SetTransform(b2Vec2(p.Position.x, p.Position.y), p.Radians);
        // SetTransform does not wake a body, and a copy left asleep could sit out the next step.
        it->second->SetAwake(true);
    }
}

Box2DCopy::~Box2DCopy() = default;

void Box2DCopy::Step() {
    world->Step(static_cast<float>(engine::Time::FixedDelta), engine::PhysicsWorld::VelocityIterations,
                engine::PhysicsWorld::PositionIterations);
}

// Static bodies are left out whatever their awake flag says, since they never move; kinematic ones
// count.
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

// Sensors are part of the Fixtures total as well: a body with two solid shapes and one sensor adds
// 3 there and 1 here.
int Box2DCopy::Sensors() const {
    int n = 0;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) n += f->IsSensor();
    return n;
}

}  // namespace bench
