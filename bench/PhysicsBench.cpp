// Steady-state costs of the physics layer: a frame of a busy little world (bodies resting,
// bouncing and crossing a trigger, so contacts begin and end every frame), a ray cast into a
// caller's buffer, a pooled body switched off and on; each reports allocations per iteration
// (should be 0). And the game's whole endless frame against a bare Box2D copy of its own world,
// the two timed by turns in one run, with the ratio and its goal.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "InterleavedPair.h"
#include "Box2DCopy.h"
#include "WholeRunReport.h"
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

/// The game's frame against the same world in bare Box2D, side by side in one run.
struct FramePairs {
    std::vector<double> game;
    std::vector<double> bare;
    std::uint64_t steps = 0;
    int bodies = 0, awake = 0, fixtures = 0, sensors = 0, contacts = 0;

    static double Sum(const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return s;
    }
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
};

constexpr long SnapshotAfter = 180;    // three seconds of endless play before the first copy
constexpr long MeasuredFrames = 7200;  // two minutes of play, restarts included
constexpr long RecopyEvery = 60;       // a fresh copy each second: the world the game has now
constexpr double EndlessFrameGoal = 1.25;

void CopyWorld(const engine::PhysicsWorld& physics, std::unique_ptr<bench::Box2DCopy>& copy,
               FramePairs& pairs) {
    copy = std::make_unique<bench::Box2DCopy>(physics.Box2DWorld());
    // A new world's first step finds every pair from nothing: the game's world did that long
    // ago, so it is not timed.
    copy->Step();
    pairs.bodies = std::max(pairs.bodies, copy->Bodies());
    pairs.awake = std::max(pairs.awake, copy->AwakeBodies());
    pairs.fixtures = std::max(pairs.fixtures, copy->Fixtures());
    pairs.sensors = std::max(pairs.sensors, copy->Sensors());
    pairs.contacts = std::max(pairs.contacts, copy->World().GetContactCount());
}

void TimePairs(bench::BenchRun& run, FramePairs& pairs) {
    const engine::PhysicsWorld& physics = *run.GetScene().GetSystem<engine::PhysicsWorld>();
    std::unique_ptr<bench::Box2DCopy> copy;
    const std::uint64_t stepsBefore = physics.StepCount();
    for (long f = 0; f < MeasuredFrames; ++f) {
        if (f % RecopyEvery == 0) CopyWorld(physics, copy, pairs);
        // Turn about who goes first, so neither always finds the caches warmed by the other.
        const bool gameFirst = f % 2 == 0;
        // The bare step places what the game placed by hand (its last frame's teleports when
        // it goes first) and then steps: the Box2D work the game's frame asks for.
        auto bare = [&] {
            copy->Place(physics.PlacedThisFrame());
            copy->Step();
        };
        const bench::PairSeconds times =
            bench::TimeInterleaved(gameFirst, [&] { run.Step(); }, bare);
        pairs.game.push_back(times.Game);
        pairs.bare.push_back(times.Bare);
        bench::BenchRun::StartEndlessPlayWhenWaiting();  // the player's part, not timed
    }
    pairs.steps = physics.StepCount() - stepsBefore;
}

void BM_EndlessFrameVsBareBox2D(benchmark::State& state) {
    FramePairs pairs;
    pairs.game.reserve(MeasuredFrames);
    pairs.bare.reserve(MeasuredFrames);
    for (auto _ : state) {
        bench::BenchRun run;
        const std::string script = run.WriteFile(
            "input.txt", bench::BenchRun::HoldAheadScript(150, SnapshotAfter + MeasuredFrames));
        const std::string frames = std::to_string(SnapshotAfter + MeasuredFrames + 1);
        if (std::string err = run.Start({"--headless", "--mute", "--frames", frames, "--size",
                                         "1600x900", "--start", "infinity", "--input", script});
            !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        for (long f = 0; f < SnapshotAfter; ++f) run.Step();
        TimePairs(run, pairs);
        state.SetIterationTime(FramePairs::Sum(pairs.game) + FramePairs::Sum(pairs.bare));
    }
    if (const char* out = std::getenv("VELMORA_PAIRS_OUT")) {
        std::FILE* f = std::fopen(out, "w");
        for (std::size_t i = 0; i < pairs.game.size(); ++i)
            std::fprintf(f, "%zu %.0f %.0f\n", i, pairs.game[i] * 1e9, pairs.bare[i] * 1e9);
        std::fclose(f);
    }
    const double n = static_cast<double>(pairs.game.size());
    const double game = FramePairs::Sum(pairs.game) / n;
    const double bare = FramePairs::Sum(pairs.bare) / n;
    const double ratio = game / bare;
    state.counters["game_us"] = game * 1e6;
    state.counters["bare_us"] = bare * 1e6;
    state.counters["game/bare"] = ratio;
    char line[640];
    std::snprintf(line, sizeof line,
                  "EndlessFrame vs BareBox2D (interleaved, %.0f pairs): game frame %.2f us "
                  "(median %.2f), bare step %.2f us (median %.2f); game/bare %.2f, goal <= %.2f: "
                  "%s\n"
                  "  the copied world: %d bodies (%d awake at most), %d fixtures of which %d "
                  "sensors, up to %d contacts; %.2f game steps a frame",
                  n, game * 1e6, FramePairs::Median(pairs.game) * 1e6, bare * 1e6,
                  FramePairs::Median(pairs.bare) * 1e6, ratio, EndlessFrameGoal,
                  ratio <= EndlessFrameGoal ? "holds" : "MISSED", pairs.bodies, pairs.awake,
                  pairs.fixtures, pairs.sensors, pairs.contacts,
                  static_cast<double>(pairs.steps) / n);
    bench::WholeRunReport::Add(line);
}
BENCHMARK(BM_EndlessFrameVsBareBox2D)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    // Warm up as play would have: Box2D takes a block of each size it uses the first time.
    for (int i = 0; i < 120; ++i) {
        kunai->SetActive(i % 2 == 0);
        kunai->SetPosition({0, 5});
        scene.Frame(1.0 / 60);
    }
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
