#pragma once
// Box2DCopy: a bare Box2D world made as a copy of another one: the same bodies (type,
// placement, velocities, damping, mass, sleep state), fixtures (shapes, sensors, filters,
// materials) and world settings, with a contact listener that does nothing. It is what the
// game's physics would cost with nothing of the game around it.
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace bench {

class Box2DCopy {
public:
    explicit Box2DCopy(const b2World& source);
    ~Box2DCopy();
    Box2DCopy(const Box2DCopy&) = delete;
    Box2DCopy& operator=(const Box2DCopy&) = delete;

    b2World& World() { return *world; }
    /// One step as the game takes it (1/60 s, the game's iteration counts).
    void Step();
    /// Places the copies of the bodies the game placed by hand where the game put them: the
    /// same teleports, so the copy does the same Box2D work as the game asked of its world.
    /// Bodies made after the copy have no counterpart and are passed over.
    void Place(const std::vector<engine::PhysicsWorld::Placement>& placed);

    int Bodies() const { return world->GetBodyCount(); }
    int AwakeBodies() const;
    int Fixtures() const;
    int Sensors() const;

private:
    /// Hears every contact and does nothing with it, so Box2D does the work of reporting.
    struct QuietListener : b2ContactListener {
        void BeginContact(b2Contact*) override {}
        void EndContact(b2Contact*) override {}
    };

    std::unique_ptr<b2World> world;
    QuietListener listener;
    std::vector<std::pair<const b2Body*, b2Body*>> counterparts;  // sorted by source body
};

}  // namespace bench
