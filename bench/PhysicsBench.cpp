// Steady-state costs of the physics layer: a frame of a busy little world (bodies resting,
// bouncing and crossing a trigger, so contacts begin and end every frame), a ray cast into a
// caller's buffer, a pooled body switched off and on, and the same bodies stepped in bare Box2D
// for the ratio. Each reports allocations per iteration (should be 0).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int Bodies = 64;

void ReportAllocs(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

struct Counter : engine::Component {
    int contacts = 0;
    void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
    void OnCollisionExit(const engine::Collision&) override { ++contacts; }
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
    void OnTriggerExit(engine::Collider&) override { ++contacts; }
};

/// A floor, a trigger band above it, and bouncy balls that keep landing and leaving.
void BuildBusyWorld(engine::Scene& scene) {
    engine::PhysicsWorld::Of(scene);
    auto* floor = scene.CreateEntity("Floor");
    floor->AddComponent<engine::BoxCollider>(engine::Vec2{200, 1});
    auto* band = scene.CreateEntity("Band");
    band->SetPosition({0, 3});
    band->AddComponent<engine::BoxCollider>(engine::Vec2{200, 1})->SetIsTrigger(true);
    for (int i = 0; i < Bodies; ++i) {
        auto* e = scene.CreateEntity("Ball", nullptr, false);
        e->SetPosition({-96.0f + 3.0f * static_cast<float>(i), 2.0f + static_cast<float>(i % 7)});
        e->AddComponent<engine::Rigidbody>();
        e->AddComponent<engine::CircleCollider>(0.5f)->SetBounciness(0.9f);
        e->AddComponent<Counter>();
        e->SetActive(true);
    }
}

void BM_PhysicsFrame(benchmark::State& state) {
    engine::Scene scene;
    BuildBusyWorld(scene);
    for (int i = 0; i < 120; ++i) scene.Frame(1.0 / 60);  // warm up pools and buffers
    std::size_t before = bench::Allocations();
    for (auto _ : state) scene.Frame(1.0 / 60);
    ReportAllocs(state, before);
}
BENCHMARK(BM_PhysicsFrame);

void BM_BareBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(100, 0.5f);
    ground->CreateFixture(&floor, 0);
    b2PolygonShape band;
    band.SetAsBox(100, 0.5f, b2Vec2(0, 3), 0);
    b2FixtureDef bandDef;
    bandDef.shape = &band;
    bandDef.isSensor = true;
    ground->CreateFixture(&bandDef);
    for (int i = 0; i < Bodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-96.0f + 3.0f * static_cast<float>(i), 2.0f + static_cast<float>(i % 7));
        b2CircleShape ball;
        ball.m_radius = 0.5f;
        b2FixtureDef fd;
        fd.shape = &ball;
        fd.density = 1;
        fd.restitution = 0.9f;
        world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60, 8, 3);
    for (auto _ : state) world.Step(1.0f / 60, 8, 3);
}
BENCHMARK(BM_BareBox2DStep);

void BM_RayCastAll(benchmark::State& state) {
    engine::Scene scene;
    BuildBusyWorld(scene);
    scene.Frame(1.0 / 60);
    engine::RaycastHit hits[10];
    std::size_t before = bench::Allocations();
    for (auto _ : state) {
        int n = engine::Physics::RayCastAll({-100, 2}, {1, 0}, 200, engine::Physics::AllLayers,
                                            hits, true);
        benchmark::DoNotOptimize(n);
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_RayCastAll);

void BM_PooledBodyOffAndOn(benchmark::State& state) {
    engine::Scene scene;
    BuildBusyWorld(scene);
    auto* kunai = scene.CreateEntity("Kunai", nullptr, false);
    kunai->AddComponent<engine::Rigidbody>()->SetGravityScale(0);
    kunai->AddComponent<engine::BoxCollider>(engine::Vec2{0.2f, 1})->SetIsTrigger(true);
    kunai->SetActive(true);
    scene.Frame(1.0 / 60);
    std::size_t before = bench::Allocations();
    for (auto _ : state) {
        kunai->SetActive(false);
        kunai->SetPosition({0, 5});
        kunai->SetActive(true);
        // A frame between reuses, as in play: Box2D's broad phase flushes its move list there.
        state.PauseTiming();
        scene.Frame(1.0 / 60);
        state.ResumeTiming();
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_PooledBodyOffAndOn);

}  // namespace
